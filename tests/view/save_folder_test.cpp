// Where the save file lives: beside a portable copy where the player may write there, else in the
// player's own data folder, made when missing; always there for an installed game.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/save_folder.h"
#include "support/as_player.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

using namespace testing_support::modes;

enum Where { Beside = 1, DataFolderMade = 2, DataFolderMissing = 3 };

// The save the data folder holds afterwards: none, the one the program folder had, or its own.
enum Kept { NoSave = 0, CopiedFromTheProgramFolder = 1, ItsOwn = 2 };

TEST(SaveFolder, APortableCopyKeepsItsPetBesideItAndAnInstalledGameInTheDataFolder) {
  const struct {
    const char* what;
    bool installed;
    bool folderWritable;
    bool saveFile;
    fs::perms saveFileMode;
    bool dataSave;
    Where expected;
    Kept kept;
  } cases[] = {
      {"a portable copy", false, true, false, readWriteForAll, false, Beside, NoSave},
      {"a portable copy with its pet", false, true, true, readOnly, false, Beside, NoSave},
      {"a copy in a folder the player may not write", false, false, false, readWriteForAll, false,
       DataFolderMade, NoSave},
      {"a shared folder with the player's own file", false, false, true, readWriteForAll, false,
       Beside, NoSave},
      {"a read-only folder with a read-only file", false, false, true, readOnly, false,
       DataFolderMade, NoSave},
      {"an installed game", true, false, false, readWriteForAll, false, DataFolderMade, NoSave},
      {"an installed game in a folder the player may write (root's)", true, true, false,
       readWriteForAll, false, DataFolderMade, NoSave},
      {"an installed game with a save an earlier version left there", true, true, true,
       readWriteForAll, false, DataFolderMade, CopiedFromTheProgramFolder},
      {"an installed game with another player's save there", true, false, true, readOnly, false,
       DataFolderMade, NoSave},
      {"an installed game with a save in the data folder already", true, true, true,
       readWriteForAll, true, DataFolderMade, ItsOwn},
  };
  for (const auto& c : cases) {
    TempFolder root;
    fs::permissions(root.path(), fs::perms::all);
    const std::string program = root.file("program");
    const std::string data = root.file("home/.local/share/morupo");
    fs::create_directories(program);
    fs::create_directories(root.file("home"));
    fs::permissions(root.file("home"), fs::perms::all);
    if (c.installed) testing_support::writeFile(program + "/" + platform::InstalledMarker, "");
    if (c.saveFile) {
      testing_support::writeFile(program + "/morupo.ini", "[data]\ntsei= 7\n");
      fs::permissions(program + "/morupo.ini", c.saveFileMode);
    }
    if (c.dataSave) {
      fs::create_directories(data);
      testing_support::writeFile(data + "/morupo.ini", "[data]\ntsei= 9\n");
    }
    fs::permissions(program, c.folderWritable ? fs::perms::all : readAndEnter);
    const int where = testing_support::asPlayer([&] {
      const std::string chosen = platform::chooseSaveFolder(program, [&] { return data; });
      if (chosen == program) return int(Beside);
      return chosen == data && fs::is_directory(data) ? int(DataFolderMade)
                                                      : int(DataFolderMissing);
    });
    EXPECT_EQ(where, c.expected) << c.what;
    const std::string kept = testing_support::readFile(data + "/morupo.ini");
    const Kept found = kept == "<missing>"                          ? NoSave
                       : kept.find("tsei= 7") != std::string::npos ? CopiedFromTheProgramFolder
                                                                    : ItsOwn;
    EXPECT_EQ(found, c.kept) << c.what;
    fs::permissions(program, fs::perms::all);
  }
}

}  // namespace
