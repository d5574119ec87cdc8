// Where the save file lives: beside a portable copy where the player may write there, else in the
// player's own data folder, made when missing; always there for an installed game.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/save_folder.h"
#include "core/file_names.h"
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
    if (c.installed) testing_support::writeFile(program + "/" + core::InstalledMarker, "");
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
      const std::string chosen = app::chooseSaveFolder(program, [&] { return data; });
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

// Root passes every permission check of the system; the mode bits of a portable copy's folder
// still send its save to the data folder.
TEST(SaveFolder, AFolderMadeReadOnlyIsNotChosenByWhoeverRuns) {
  TempFolder root;
  const std::string program = root.file("program");
  const std::string data = root.file("data/morupo");
  fs::create_directories(program);
  fs::permissions(program, readAndEnter);
  EXPECT_EQ(app::chooseSaveFolder(program, [&] { return data; }), data);
  fs::permissions(program, fs::perms::all);
}

// An environment variable set for the duration of a case, then put back.
class Variable {
 public:
  Variable(const char* name, const char* value) : name_(name) {
    if (const char* was = std::getenv(name)) was_ = was;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~Variable() { was_ ? ::setenv(name_, was_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> was_;
};

// The player's folders by the XDG rules: an absolute variable is taken, a relative one ignored,
// and without HOME the account's home folder is the base; never the file system's root.
TEST(SaveFolder, ThePlayersFoldersFollowTheBaseDirectoryRules) {
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ASSERT_FALSE(home.empty());
  {
    Variable data("XDG_DATA_HOME", "/srv/kids/data");
    EXPECT_EQ(app::playerDataFolder(), "/srv/kids/data/morupo");
  }
  {
    Variable data("XDG_DATA_HOME", "relative/data");
    Variable cache("XDG_CACHE_HOME", "cache");
    EXPECT_EQ(app::playerDataFolder(), home + "/.local/share/morupo");
    EXPECT_EQ(app::playerCacheFolder(), home + "/.cache/morupo");
  }
  {
    Variable data("XDG_DATA_HOME", nullptr);
    Variable unset("HOME", nullptr);
    const std::string folder = app::playerDataFolder();
    EXPECT_TRUE(folder.starts_with("/") && !folder.starts_with("//")) << folder;
    EXPECT_NE(folder, "/.local/share/morupo");
    EXPECT_TRUE(folder.ends_with("/.local/share/morupo")) << folder;
  }
}

// A home or data folder named in another encoding than UTF-8 (here "モルポ" in Shift-JIS) is
// followed byte for byte: read as text it would name another folder, and the pet saved in the
// real one would seem lost.
TEST(SaveFolder, ThePlayersFoldersKeepTheBytesOfTheirNames) {
  testing_support::TempFolder folder;
  const std::string odd = folder.file("\x83\x82\x83\x8b\x83\x7c");
  fs::create_directories(odd + "/morupo");
  testing_support::writeFile(odd + "/morupo/class.conf", "server = host=db\n");
  struct Case {
    const char* xdg;  // the variable set to the odd folder; nullptr: HOME is the odd folder
    std::string (*folder)();
    std::string expected;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME", app::playerDataFolder, odd + "/morupo"},
      {"XDG_DATA_HOME", app::dataHome, odd},
      {"XDG_CACHE_HOME", app::playerCacheFolder, odd + "/morupo"},
      {"XDG_CONFIG_HOME", app::classConfPath, odd + "/morupo/class.conf"},
      {nullptr, app::playerDataFolder, odd + "/.local/share/morupo"},
      {nullptr, app::playerCacheFolder, odd + "/.cache/morupo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "HOME") + " " + c.expected);
    Variable home("HOME", c.xdg ? folder.file("home").c_str() : odd.c_str());
    Variable data("XDG_DATA_HOME", nullptr), cache("XDG_CACHE_HOME", nullptr);
    Variable config("XDG_CONFIG_HOME", nullptr);
    std::optional<Variable> set;
    if (c.xdg) set.emplace(c.xdg, odd.c_str());
    EXPECT_EQ(c.folder(), c.expected);
  }
}

// The system's data folders, where the installed menu entry is: XDG_DATA_DIRS's absolute folders
// in their order, /usr/local/share and /usr/share when it is unset or empty; never the data home.
TEST(SaveFolder, TheSystemsDataFoldersFollowTheBaseDirectoryRules) {
  using Folders = std::vector<std::string>;
  const struct {
    const char* dirs;  // XDG_DATA_DIRS; nullptr: unset
    const char* home;  // XDG_DATA_HOME; nullptr: unset
    Folders expected;
  } cases[] = {
      {nullptr, nullptr, {"/usr/local/share", "/usr/share"}},
      {"", nullptr, {"/usr/local/share", "/usr/share"}},
      {"/opt/share:relative::/usr/share", nullptr, {"/opt/share", "/usr/share"}},
      {"relative", nullptr, {}},
      {"/opt/share:/usr/share", "/opt/share", {"/opt/share", "/usr/share"}},
      {nullptr, "relative/data", {"/usr/local/share", "/usr/share"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dirs ? c.dirs : "unset") + ", " + (c.home ? c.home : "unset"));
    Variable dirs("XDG_DATA_DIRS", c.dirs);
    Variable home("XDG_DATA_HOME", c.home);
    EXPECT_EQ(app::dataDirs(), c.expected);
  }
}

// The school's class.conf: the player's configuration folder by the same rules (an absolute
// XDG_CONFIG_HOME instead of ~/.config, a relative one ignored), else /etc/morupo/class.conf.
TEST(SaveFolder, TheClassConfIsThePlayersOrTheSystems) {
  if (fs::exists("/etc/morupo/class.conf")) GTEST_SKIP() << "this machine has a class.conf";
  testing_support::TempFolder folder;
  const std::string config = folder.file("config"), home = folder.file("home");
  fs::create_directories(config + "/morupo");
  fs::create_directories(home + "/.config/morupo");
  struct Case {
    const char* xdg;  // XDG_CONFIG_HOME, under the folder unless relative
    bool inConfig, inHome;
    std::string found;
    bool linkInConfig = false;  // a link to a file that is not there, in the config folder
  };
  const Case cases[] = {
      {"config", true, true, config + "/morupo/class.conf"},
      {"config", false, true, ""},  // XDG_CONFIG_HOME takes the place of ~/.config
      {nullptr, true, true, home + "/.config/morupo/class.conf"},
      {"relative/config", false, true, home + "/.config/morupo/class.conf"},
      {nullptr, false, false, ""},
      {"config", false, false, config + "/morupo/class.conf", true},  // a link to nothing
  };
  Variable setHome("HOME", home.c_str());
  for (const Case& c : cases) {
    const std::string xdg =
        !c.xdg ? "" : std::string(c.xdg).find('/') != std::string::npos ? c.xdg : config;
    SCOPED_TRACE(xdg + (c.inConfig ? " in config" : "") + (c.inHome ? " in home" : ""));
    Variable setXdg("XDG_CONFIG_HOME", c.xdg ? xdg.c_str() : nullptr);
    for (const auto& [there, path] : {std::pair{c.inConfig, config + "/morupo/class.conf"},
                                      std::pair{c.inHome, home + "/.config/morupo/class.conf"}}) {
      there ? testing_support::writeFile(path, "server = host=db\n") : (void)fs::remove(path);
    }
    if (c.linkInConfig) fs::create_symlink("gone.conf", config + "/morupo/class.conf");
    EXPECT_EQ(app::classConfPath(), c.found);
  }
}

}  // namespace
