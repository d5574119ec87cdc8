// Where the save file lives: beside the program where the player may write there, else in the
// player's own data folder, made when missing.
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

TEST(SaveFolder, BesideTheProgramWhereThePlayerMayWriteElseTheDataFolder) {
  const struct {
    const char* what;
    bool folderWritable;
    bool saveFile;
    fs::perms saveFileMode;
    Where expected;
  } cases[] = {
      {"a portable copy", true, false, readWriteForAll, Beside},
      {"a portable copy with its pet", true, true, readOnly, Beside},
      {"an installed game", false, false, readWriteForAll, DataFolderMade},
      {"a shared folder with the player's own file", false, true, readWriteForAll, Beside},
      {"an installed game with a read-only file", false, true, readOnly, DataFolderMade},
  };
  for (const auto& c : cases) {
    TempFolder root;
    fs::permissions(root.path(), fs::perms::all);
    const std::string program = root.file("program");
    const std::string data = root.file("home/.local/share/morupo");
    fs::create_directories(program);
    fs::create_directories(root.file("home"));
    fs::permissions(root.file("home"), fs::perms::all);
    if (c.saveFile) {
      testing_support::writeFile(program + "/morupo.ini", "[data]\ntsei= 7\n");
      fs::permissions(program + "/morupo.ini", c.saveFileMode);
    }
    fs::permissions(program, c.folderWritable ? fs::perms::all : readAndEnter);
    const int where = testing_support::asPlayer([&] {
      const std::string chosen = platform::chooseSaveFolder(program, [&] { return data; });
      if (chosen == program) return int(Beside);
      return chosen == data && fs::is_directory(data) ? int(DataFolderMade)
                                                      : int(DataFolderMissing);
    });
    EXPECT_EQ(where, c.expected) << c.what;
    fs::permissions(program, fs::perms::all);
  }
}

}  // namespace
