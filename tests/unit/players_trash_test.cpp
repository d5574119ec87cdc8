// The freedesktop trash on real folders: what it holds after a move, and what its info says.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "players/trash.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

TEST(Trash, TheInfoSaysWhereItCameFromAndWhen) {
  TempFolder home, from;
  const std::string trash = (home.path() / "share" / "Trash").string();
  const fs::path folder = from.path() / "ゆう き%";
  fs::create_directory(folder);
  writeFile((folder / "morupo.ini").string(), "[data]\n");
  const auto moved = players::moveToTrash(folder.string(), trash);
  ASSERT_EQ(moved.error, "");
  EXPECT_EQ(moved.trashedAs, "ゆう き%");
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_EQ(readFile(trash + "/files/ゆう き%/morupo.ini"), "[data]\n");
  const std::string info = readFile(trash + "/info/ゆう き%.trashinfo");
  const std::regex expected(
      "\\[Trash Info\\]\nPath=" + from.path().string() +
      "/%E3%82%86%E3%81%86%20%E3%81%8D%25\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n");
  EXPECT_TRUE(std::regex_match(info, expected)) << info;
  EXPECT_EQ(fs::status(trash).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(Trash, ANameInTheTrashWithoutItsInfoIsNotCovered) {
  TempFolder home, from;
  const std::string trash = (home.path() / "Trash").string();
  fs::create_directories(trash + "/files/Ben");
  writeFile(trash + "/files/Ben/kept", "someone's");
  fs::create_directory(from.path() / "Ben");
  const auto moved = players::moveToTrash((from.path() / "Ben").string(), trash);
  ASSERT_EQ(moved.error, "");
  EXPECT_EQ(moved.trashedAs, "Ben.2");
  EXPECT_EQ(readFile(trash + "/files/Ben/kept"), "someone's");
  EXPECT_FALSE(fs::exists(trash + "/info/Ben.trashinfo"));
}

TEST(Trash, AMoveThatFailsLeavesTheFolderAndNoInfo) {
  TempFolder home;
  const std::string trash = (home.path() / "Trash").string();
  const auto moved = players::moveToTrash((home.path() / "not there").string(), trash);
  EXPECT_NE(moved.error, "");
  EXPECT_EQ(testing_support::listFolder(fs::path(trash) / "info"), "");
}

// A folder on another disk than the home trash cannot be renamed into it: it goes to the trash at
// the top of its own disk. Here that disk is the memory disk of /dev/shm, when it is one.
TEST(Trash, AFolderOnAnotherDiskGoesToTheTrashOfThatDisk) {
  TempFolder home;
  struct stat shm{}, tmp{};
  if (::stat("/dev/shm", &shm) != 0 || ::stat(home.path().c_str(), &tmp) != 0 ||
      shm.st_dev == tmp.st_dev) {
    GTEST_SKIP() << "/dev/shm is no disk of its own here";
  }
  char made[] = "/dev/shm/morupo-trash-XXXXXX";
  ASSERT_NE(::mkdtemp(made), nullptr);
  const fs::path from = made;
  fs::create_directory(from / "Ben");
  writeFile((from / "Ben" / "morupo.ini").string(), "Ben's");
  const auto moved = players::moveToTrash((from / "Ben").string(), (home.path() / "Trash").string());
  const std::string top = "/dev/shm/.Trash-" + std::to_string(::getuid());
  ASSERT_EQ(moved.error, "");
  EXPECT_EQ(moved.trashPath, top + "/files/" + moved.trashedAs);
  EXPECT_EQ(readFile(moved.trashPath + "/morupo.ini"), "Ben's");
  const std::string info = readFile(top + "/info/" + moved.trashedAs + ".trashinfo");
  EXPECT_TRUE(info.starts_with("[Trash Info]\nPath=" + from.filename().string() + "/Ben\n")) << info;
  EXPECT_FALSE(fs::exists(home.path() / "Trash" / "files"));
  fs::remove_all(moved.trashPath);
  fs::remove(top + "/info/" + moved.trashedAs + ".trashinfo");
  fs::remove_all(from);
}

// The info is whole on the disk before the folder moves: where it cannot be written, the folder
// stays where it was and the trash holds nothing of it, not a folder without its info.
TEST(Trash, ATrashThatCannotTakeTheInfoLeavesTheFolderWhereItWas) {
  const struct {
    const char* what;
    bool diskFull;      // no file may grow past a few bytes
    bool infoIsAFile;   // "info" is there, but no folder
  } cases[] = {
      {"the disk refuses the info's bytes", true, false},
      {"the info folder is a file", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder home, from;
    const std::string trash = (home.path() / "Trash").string();
    fs::create_directories(trash + "/files");
    if (c.infoIsAFile) writeFile(trash + "/info", "");
    fs::create_directory(from.path() / "Ben");
    writeFile((from.path() / "Ben" / "morupo.ini").string(), "Ben's");
    players::TrashOutcome moved;
    {
      std::optional<testing_support::FileSizeLimit> full;
      if (c.diskFull) full.emplace(16);
      moved = players::moveToTrash((from.path() / "Ben").string(), trash);
    }
    EXPECT_NE(moved.error, "");
    EXPECT_EQ(readFile((from.path() / "Ben" / "morupo.ini").string()), "Ben's");
    EXPECT_EQ(testing_support::listFolder(trash + "/files"), "");
    if (!c.infoIsAFile) {
      EXPECT_EQ(testing_support::listFolder(trash + "/info"), "");
    }
  }
}

// The trash at the top of another disk is this user's own folder or none: a shared "$top/.Trash"
// counts only with the sticky bit and not as a link, and a trash there that is a link, or another
// user's, is never used.
TEST(Trash, ADisksTrashIsTheUsersOwnOrNone) {
  const std::string uid = std::to_string(::getuid());
  const std::string shared = ".Trash/" + uid, own = ".Trash-" + uid;
  const auto sharedFolder = [](const fs::path& top, fs::perms mode) {
    fs::create_directory(top / ".Trash");
    fs::permissions(top / ".Trash", mode);
  };
  const fs::perms sticky = fs::perms::all | fs::perms::sticky_bit;
  const struct {
    const char* what;
    std::function<bool(const fs::path&)> make;  // false: this user cannot make the case
    std::string trash;                          // under the top; empty: none
  } cases[] = {
      {"nothing there yet", [](const fs::path&) { return true; }, own},
      {"a shared .Trash with the sticky bit",
       [&](const fs::path& top) {
         sharedFolder(top, sticky);
         return true;
       },
       shared},
      {"a shared .Trash without the sticky bit",
       [&](const fs::path& top) {
         sharedFolder(top, fs::perms::all);
         return true;
       },
       own},
      {"a .Trash that is a link to a shared folder",
       [&](const fs::path& top) {
         fs::create_directory(top / "elsewhere");
         fs::permissions(top / "elsewhere", sticky);
         fs::create_directory_symlink("elsewhere", top / ".Trash");
         return true;
       },
       own},
      {"a link in the shared .Trash",
       [&](const fs::path& top) {
         sharedFolder(top, sticky);
         fs::create_directory(top / "elsewhere");
         fs::create_directory_symlink("../elsewhere", top / ".Trash" / uid);
         return true;
       },
       own},
      {"a .Trash-<uid> that is a link",
       [&](const fs::path& top) {
         fs::create_directory(top / "elsewhere");
         fs::create_directory_symlink("elsewhere", top / own);
         return true;
       },
       ""},
      {"another user's .Trash-<uid>",
       [&](const fs::path& top) {
         fs::create_directory(top / own);
         return ::chown((top / own).c_str(), ::getuid() + 1, static_cast<gid_t>(-1)) == 0;
       },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder top;
    if (!c.make(top.path())) {
      std::cout << "[ SKIPPED ] only root can make the case of " << c.what << "\n";
      continue;
    }
    const std::string trash = players::diskTrash(top.path().string());
    EXPECT_EQ(trash, c.trash.empty() ? "" : top.file(c.trash));
    if (!trash.empty()) {
      EXPECT_EQ(fs::status(trash).permissions() & fs::perms::all, fs::perms::owner_all);
    }
    if (fs::exists(top.path() / "elsewhere")) {
      EXPECT_EQ(testing_support::listFolder(top.path() / "elsewhere"), "");
    }
  }
}

// Every info in the trash has its thing in "files/", and every thing its info: nothing is there
// that could not be put back, and nothing stands for a thing that is not there.
void expectInfoForEachThingAlone(const std::string& trash) {
  std::vector<std::string> things, infos;
  for (const auto& e : fs::directory_iterator(trash + "/files"))
    things.push_back(e.path().filename());
  for (const auto& e : fs::directory_iterator(trash + "/info")) {
    infos.push_back(e.path().filename());
    EXPECT_TRUE(e.path().extension() == ".trashinfo") << "left in info/: " << e.path();
  }
  for (const std::string& thing : things) {
    EXPECT_TRUE(fs::exists(trash + "/info/" + thing + ".trashinfo")) << thing << " has no info";
  }
  for (const std::string& info : infos) {
    const std::string thing = info.substr(0, info.size() - std::string(".trashinfo").size());
    EXPECT_TRUE(fs::exists(trash + "/files/" + thing)) << info << " is of nothing in the trash";
  }
}

// A removal killed part-way: here while it writes to the trash, by the limit on a file's size,
// whose signal ends the process as a kill does. The folder stays where it was; after the next
// removal, of another folder or of the same one, or the next start, the trash holds no info of a
// folder that is not in it, and no folder is lost.
TEST(Trash, ARemovalKilledPartWayLeavesNoInfoOfAFolderNotInTheTrash) {
  const struct {
    const char* what;
    std::function<void(const std::string& trash, const fs::path& from)> next;
  } cases[] = {
      {"the next removal of another folder",
       [](const std::string& trash, const fs::path& from) {
         fs::create_directory(from / "Anna");
         EXPECT_EQ(players::moveToTrash((from / "Anna").string(), trash).error, "");
       }},
      {"the removal again",
       [](const std::string& trash, const fs::path& from) {
         const auto moved = players::moveToTrash((from / "Ben").string(), trash);
         EXPECT_EQ(moved.error, "");
         EXPECT_EQ(readFile(moved.trashPath + "/morupo.ini"), "Ben's");
       }},
      {"the next start",
       [](const std::string& trash, const fs::path&) { players::tidyTrash(trash); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder home, from;
    const std::string trash = (home.path() / "Trash").string();
    fs::create_directory(from.path() / "Ben");
    writeFile((from.path() / "Ben" / "morupo.ini").string(), "Ben's");
    const pid_t child = ::fork();
    if (child == 0) {
      const rlimit small{16, RLIM_INFINITY};
      ::setrlimit(RLIMIT_FSIZE, &small);
      players::moveToTrash((from.path() / "Ben").string(), trash);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "not killed: " << status;
    EXPECT_EQ(readFile((from.path() / "Ben" / "morupo.ini").string()), "Ben's");
    c.next(trash, from.path());
    expectInfoForEachThingAlone(trash);
    int copies = readFile((from.path() / "Ben" / "morupo.ini").string()) == "Ben's" ? 1 : 0;
    for (const auto& e : fs::directory_iterator(trash + "/files")) {
      copies += readFile((e.path() / "morupo.ini").string()) == "Ben's" ? 1 : 0;
    }
    EXPECT_EQ(copies, 1) << "Ben's folder is not in its place nor in the trash";
  }
}

// What a removal ended at each moment leaves, as the next start finds it: the note of the game's
// beside the info, holding its bytes. Only the game's own info of a thing not in "files/" is taken
// away; the note always, except while a removal of the game's is under way.
TEST(Trash, TheNextStartTakesBackOnlyTheGamesOwnInfoOfAThingNotThere) {
  const std::string text =
      "[Trash Info]\nPath=/home/a/players/Ben\nDeletionDate=2024-05-14T09:00:00\n";
  const struct {
    const char* what;
    std::optional<std::string> info, note;
    bool inFiles;     // the folder reached "files/"
    bool underWay;    // a removal of the game's holds the trash
    bool infoStays;
  } cases[] = {
      {"ended between the info and the move", text, text, false, false, false},
      {"ended after the move", text, text, true, false, true},
      {"ended while it wrote its note", std::nullopt, std::string("[Trash"), false, false, false},
      {"ended before the info was whole", std::nullopt, text, false, false, false},
      {"another program's info beside the note", text + "X-Other=1\n", text, false, false, true},
      {"another program's info alone", text, std::nullopt, false, false, true},
      {"a removal under way", text, text, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder home;
    const std::string trash = (home.path() / "Trash").string();
    const std::string info = trash + "/info/Ben.trashinfo";
    const std::string note = info + players::MoveNoteSuffix;
    fs::create_directories(trash + "/files");
    fs::create_directories(trash + "/info");
    if (c.inFiles) writeFile(trash + "/files/Ben", "Ben's");
    if (c.info) writeFile(info, *c.info);
    if (c.note) writeFile(note, *c.note);
    const int held = ::open((trash + "/info").c_str(), O_RDONLY | O_DIRECTORY);
    if (c.underWay) {
      ASSERT_EQ(::flock(held, LOCK_SH), 0);
    }
    players::tidyTrash(trash);
    ::close(held);
    EXPECT_EQ(fs::exists(info), c.info.has_value() && c.infoStays);
    if (c.info.has_value() && c.infoStays) {
      EXPECT_EQ(readFile(info), *c.info);
    }
    EXPECT_EQ(fs::exists(note), c.note.has_value() && c.underWay);
    EXPECT_EQ(fs::exists(trash + "/files/Ben"), c.inFiles);
  }
}

TEST(Trash, PathsArePercentEncodedByteForByte) {
  EXPECT_EQ(players::percentEncodedPath("/home/a b/x-y_z.~/%"), "/home/a%20b/x-y_z.~/%25");
  EXPECT_EQ(players::percentEncodedPath("/é"), "/%C3%A9");
}

}  // namespace
