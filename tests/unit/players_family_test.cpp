// The family of players on real files in a temporary save folder: who is there, what their saves
// say, and what adding, renaming, removing and remembering do to the folders.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include "players/family.h"
#include "players/trash.h"
#include "support/device_nodes.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using players::Family;
using testing_support::listFolder;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

class FamilyTest : public ::testing::Test {
 protected:
  TempFolder save;
  TempFolder trashHome;
  Family family{save.path().string()};
  std::string trash() const { return (trashHome.path() / "Trash").string(); }
  std::string playerFolder(const std::string& name) const {
    return (save.path() / "players" / name).string();
  }
  std::string names() const {
    std::string out;
    for (const auto& p : family.players()) out += (out.empty() ? "" : ",") + p.name;
    return out;
  }
};

TEST_F(FamilyTest, AFamilyOfOneIsTheSaveFolderAndWritesNothing) {
  writeFile(save.file("morupo.ini"), "[data]\ntsei= 5\n");
  const std::string before = listFolder(save.path());
  const auto all = family.players();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_TRUE(all[0].first);
  EXPECT_EQ(all[0].folder, save.path().string());
  EXPECT_EQ(all[0].name, players::DefaultFirstName);
  EXPECT_FALSE(family.many());
  family.remember(players::DefaultFirstName);
  EXPECT_EQ(family.lastChoice(), players::DefaultFirstName);
  EXPECT_EQ(listFolder(save.path()), before);
  EXPECT_EQ(readFile(save.file("morupo.ini")), "[data]\ntsei= 5\n");
}

// The first player's default name is in kana, as the picker writes every word; the name it had
// before still finds it while it has the default, and no other child may take it then. A family
// that kept the former name as its own keeps it.
TEST_F(FamilyTest, TheFormerDefaultNameStillFindsTheFirstPlayer) {
  EXPECT_EQ(std::string(players::DefaultFirstName), "はじめの こ");
  const struct {
    const char* familyFile;  // empty: a family of one
    const char* firstName;
    bool formerFindsFirst;
  } cases[] = {
      {"", "はじめの こ", true},
      {"[family]\nfirst=はじめの こ\n", "はじめの こ", true},
      {"[family]\nfirst=はじめの子\n", "はじめの子", true},
      {"[family]\nfirst=Yui\n", "Yui", false},
  };
  for (const auto& c : cases) {
    fs::remove(save.file("morupo-family.ini"));
    if (*c.familyFile) writeFile(save.file("morupo-family.ini"), c.familyFile);
    EXPECT_EQ(family.players().front().name, c.firstName) << c.familyFile;
    const auto former = family.find("はじめの子");
    EXPECT_EQ(former && former->first, c.formerFindsFirst) << c.familyFile;
    // Taken while it finds the first player; a name like any other when it does not.
    EXPECT_EQ(bool(family.add("はじめの子")), c.formerFindsFirst) << c.familyFile;
  }
  fs::remove_all(playerFolder("はじめの子"));
  fs::remove(save.file("morupo-family.ini"));
  ASSERT_FALSE(family.add("Ben"));
  EXPECT_TRUE(family.rename("Ben", "はじめの子")) << "refused";
  EXPECT_TRUE(family.find("Ben"));
}

TEST_F(FamilyTest, ASecondPlayerGetsAnEmptyFolderAndTheFamilyItsFile) {
  ASSERT_FALSE(family.add("Ben"));
  EXPECT_TRUE(fs::is_directory(playerFolder("Ben")));
  EXPECT_EQ(listFolder(playerFolder("Ben")), "");
  EXPECT_EQ(readFile(save.file("morupo-family.ini")), "[family]\nfirst=はじめの こ\n");
  EXPECT_TRUE(family.many());
  ASSERT_FALSE(family.add("Anna"));
  EXPECT_EQ(names(), "はじめの こ,Anna,Ben");
  EXPECT_EQ(family.find("ANNA")->folder, playerFolder("Anna"));
  EXPECT_FALSE(family.find("Carl"));
}

TEST_F(FamilyTest, ANameTakenInAnyCaseOrUnsafeMakesNoFolder) {
  ASSERT_FALSE(family.add("Ben"));
  for (const char* refused : {"BEN", "はじめの子", "../x", "a/b", "..", "", ".hidden"}) {
    EXPECT_TRUE(family.add(refused)) << refused;
  }
  EXPECT_EQ(listFolder(save.path() / "players"), "Ben");
  EXPECT_EQ(listFolder(save.path()), "morupo-family.ini players");
}

TEST_F(FamilyTest, EachPlayersLevelAndLastPlayComeFromTheirOwnFiles) {
  ASSERT_FALSE(family.add("Ben"));
  // 200 right answers with the default thresholds (80, 160, 240...) are level 3.
  writeFile(playerFolder("Ben") + "/morupo.ini", "[data]\ntsei= 200\n");
  const std::string wal = playerFolder("Ben") + "/morupo-record.sqlite-wal";
  writeFile(wal, "journal");
  const timespec times[2] = {{0, UTIME_OMIT}, {2'000'000'000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, wal.c_str(), times, 0), 0);
  const auto ben = family.find("Ben");
  EXPECT_TRUE(ben->saved);
  EXPECT_EQ(ben->level, 3);
  EXPECT_EQ(ben->lastPlayed, 2'000'000'000);
  const auto first = family.find(players::DefaultFirstName);
  EXPECT_FALSE(first->saved);
  EXPECT_EQ(first->level, 0);
  EXPECT_FALSE(first->lastPlayed);
  EXPECT_EQ(readFile(playerFolder("Ben") + "/morupo.ini"), "[data]\ntsei= 200\n");
}

TEST_F(FamilyTest, RenamingMovesAnotherPlayersFolderAndOnlyNamesTheFirst) {
  writeFile(save.file("morupo.ini"), "[data]\ntsei= 90\n");
  ASSERT_FALSE(family.add("Ben"));
  writeFile(playerFolder("Ben") + "/morupo.ini", "[data]\ntsei= 7\n");
  ASSERT_FALSE(family.rename("ben", "Benjamin"));
  EXPECT_EQ(readFile(playerFolder("Benjamin") + "/morupo.ini"), "[data]\ntsei= 7\n");
  EXPECT_FALSE(fs::exists(playerFolder("Ben")));
  ASSERT_FALSE(family.rename(players::DefaultFirstName, "Anna"));
  EXPECT_EQ(names(), "Anna,Benjamin");
  EXPECT_EQ(family.find("Anna")->folder, save.path().string());
  EXPECT_EQ(readFile(save.file("morupo.ini")), "[data]\ntsei= 90\n");
  // A change of case alone is a rename of the same player; another's name is not free.
  EXPECT_FALSE(family.rename("Benjamin", "BENJAMIN"));
  EXPECT_TRUE(family.rename("BENJAMIN", "anna"));
  EXPECT_TRUE(family.rename("Anna", "../Anna"));
  EXPECT_TRUE(family.rename("Carl", "Dora"));
  EXPECT_EQ(names(), "Anna,BENJAMIN");
  EXPECT_EQ(listFolder(save.path()), "morupo-family.ini morupo.ini players");
}

TEST_F(FamilyTest, RemovalPutsTheFolderInTheTrashAndNeverTheFirstSave) {
  writeFile(save.file("morupo.ini"), "[data]\ntsei= 90\n");
  for (int round = 1; round <= 2; ++round) {
    ASSERT_FALSE(family.add("Ben"));
    writeFile(playerFolder("Ben") + "/morupo.ini", "round " + std::to_string(round));
    ASSERT_FALSE(family.remove("Ben", trash()));
    EXPECT_FALSE(fs::exists(playerFolder("Ben")));
  }
  // The second folder of the same name takes the next name in the trash.
  EXPECT_EQ(listFolder(fs::path(trash()) / "files"), "Ben Ben.2");
  EXPECT_EQ(listFolder(fs::path(trash()) / "info"), "Ben.2.trashinfo Ben.trashinfo");
  EXPECT_EQ(readFile(trash() + "/files/Ben.2/morupo.ini"), "round 2");
  EXPECT_TRUE(family.remove(players::DefaultFirstName, trash()));
  EXPECT_TRUE(family.remove("Nobody", trash()));
  EXPECT_EQ(readFile(save.file("morupo.ini")), "[data]\ntsei= 90\n");
  EXPECT_FALSE(family.many());
}

// Two children whose names are one (a "first=" written by hand as a folder's name, or two folders
// made by hand whose names differ in case or in how an accent is written) are still two: the later
// one is shown with a number after the name, the same at every start, and each name finds its own
// child. No folder on the disk is renamed, and the shown name is not free for a new child.
TEST(FamilyNames, ChildrenWhoseNamesAreOneAreShownByNamesOfTheirOwn) {
  const std::string composed = "J\u00F6rg", apart = "Jo\u0308rg";
  const struct {
    const char* what;
    std::string first;                 // "first=" of the family's file
    std::vector<std::string> folders;  // under "players"
    std::string names;                 // as shown, the first player first
    std::vector<std::string> foldersShown;  // each player's folder under "players", "" the first
  } cases[] = {
      {"the first player's name is a folder's", "Ben", {"Ben"}, "Ben,Ben (2)", {"", "Ben"}},
      {"the same in another case", "ben", {"Ben"}, "ben,Ben (2)", {"", "Ben"}},
      {"ö composed and ö apart", composed, {apart}, composed + "," + apart + " (2)", {"", apart}},
      {"two folders, ö composed and apart", "Ann", {composed, apart},
       "Ann," + apart + "," + composed + " (2)", {"", apart, composed}},
      {"a folder has the number already", "Ben", {"Ben", "Ben (2)"}, "Ben,Ben (3),Ben (2)",
       {"", "Ben", "Ben (2)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder save;
    writeFile(save.file("morupo-family.ini"), "[family]\nfirst=" + c.first + "\n");
    for (const std::string& f : c.folders) fs::create_directories(save.path() / "players" / f);
    const std::string onDisk = listFolder(save.path() / "players");
    for (int start = 1; start <= 2; ++start) {  // each start reads the family anew
      const Family family(save.path().string());
      std::string names;
      const auto all = family.players();
      for (const auto& p : all) names += (names.empty() ? "" : ",") + p.name;
      EXPECT_EQ(names, c.names);
      ASSERT_EQ(all.size(), c.foldersShown.size());
      for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string folder = c.foldersShown[i].empty()
                                       ? save.path().string()
                                       : (save.path() / "players" / c.foldersShown[i]).string();
        EXPECT_EQ(all[i].folder, folder) << all[i].name;
        EXPECT_EQ(family.folderOf(all[i].name), folder) << all[i].name;
        EXPECT_EQ(family.find(all[i].name)->first, i == 0) << all[i].name;
      }
    }
    Family family(save.path().string());
    EXPECT_TRUE(family.add(family.players().back().name));
    EXPECT_EQ(listFolder(save.path() / "players"), onDisk);
  }
}

// A removal ended between the trash's info and the move leaves the game's note beside the info;
// the next start takes both back, and the child's folder is where it was.
TEST_F(FamilyTest, TheStartTakesBackTheInfoOfARemovalEndedPartWay) {
  ASSERT_FALSE(family.add("Ben"));
  const std::string info = trash() + "/info/Ben.trashinfo";
  const std::string text = "[Trash Info]\nPath=" + playerFolder("Ben") +
                           "\nDeletionDate=2024-05-14T09:00:00\n";
  fs::create_directories(trash() + "/files");
  fs::create_directories(trash() + "/info");
  writeFile(info, text);
  writeFile(info + players::MoveNoteSuffix, text);
  family.tidyTrash(trash());
  EXPECT_EQ(listFolder(fs::path(trash()) / "info"), "");
  EXPECT_TRUE(fs::is_directory(playerFolder("Ben")));
  EXPECT_EQ(names(), "はじめの こ,Ben");
}

// A lock file as Qt's lock writes it: the process, the program's name and the computer's.
std::string lockText(long pid, const std::string& program, const std::string& host) {
  return std::to_string(pid) + "\n" + program + "\n" + host + "\n";
}

std::string thisComputer() {
  char name[256] = {};
  ::gethostname(name, sizeof name - 1);
  return name;
}

// The name of this test's program: a lock of this process names it, as the game's names the game.
std::string thisProgram() { return fs::read_symlink("/proc/self/exe").filename().string(); }

// A process that has ended: its number names nothing that runs.
pid_t endedProcess() {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  int status = 0;
  ::waitpid(gone, &status, 0);
  return gone;
}

TEST_F(FamilyTest, APlayerWhoPlaysIsNeitherRenamedNorRemoved) {
  ASSERT_FALSE(family.add("Ben"));
  writeFile(playerFolder("Ben") + "/morupo.lock",
            lockText(::getpid(), thisProgram(), thisComputer()));
  EXPECT_TRUE(family.rename("Ben", "Carl"));
  EXPECT_TRUE(family.remove("Ben", trash()));
  EXPECT_TRUE(fs::is_directory(playerFolder("Ben")));
  // A lock left by a copy that no longer runs holds nothing back.
  const pid_t gone = endedProcess();
  ASSERT_GT(gone, 0);
  writeFile(playerFolder("Ben") + "/morupo.lock", lockText(gone, "morupo", thisComputer()));
  EXPECT_FALSE(family.rename("Ben", "Carl"));
}

// Whether a lock keeps a player's folder as it is: the game's start would not play it either. A
// child playing on another computer of a shared home holds a lock whose process cannot be seen
// from here; it is in use whatever runs here under its number.
TEST_F(FamilyTest, ALockIsInUseWhereTheGamesStartWouldNotTakeIt) {
  const pid_t gone = endedProcess();
  ASSERT_GT(gone, 0);
  const struct {
    const char* what;
    std::optional<std::string> lock;
    bool inUse;
  } cases[] = {
      {"no lock file", std::nullopt, false},
      {"a copy that plays here", lockText(::getpid(), thisProgram(), thisComputer()), true},
      {"a copy that ended here", lockText(gone, "morupo", thisComputer()), false},
      {"a copy here whose number now runs another program",
       lockText(::getpid(), "morupo", thisComputer()), false},
      {"a copy on another computer, its number free here", lockText(gone, "morupo", "other-pc"),
       true},
      {"a copy on another computer, its number taken here",
       lockText(::getpid(), thisProgram(), "other-pc"), true},
      {"a lock file no copy could have written", std::string("spoilt\n"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder rowSave;  // each case on a family of its own
    Family rowFamily(rowSave.path().string());
    ASSERT_FALSE(rowFamily.add("Ben"));
    const std::string folder = rowFamily.folderOf("Ben").value();
    if (c.lock) writeFile(folder + "/morupo.lock", *c.lock);
    EXPECT_EQ(players::inPlay(folder), c.inUse);
    // Asking leaves a lock in use as it was, and nothing of its own.
    const std::string left = listFolder(folder);
    EXPECT_TRUE(left == (c.lock ? "morupo.lock" : "") || (left == "" && !c.inUse)) << left;
    if (c.inUse) {
      EXPECT_EQ(readFile(folder + "/morupo.lock"), *c.lock);
    }
    EXPECT_EQ(rowFamily.rename("Ben", "Carl").has_value(), c.inUse);
    EXPECT_EQ(rowFamily.remove(c.inUse ? "Ben" : "Carl", trash()).has_value(), c.inUse);
  }
}

// A FIFO at the lock's name is not read, which would wait for ever: it counts as held, like a lock
// no copy could have written, and stays as it is.
TEST_F(FamilyTest, AFifoAtTheLocksNameIsHeldAndNotWaitedOn) {
  ASSERT_FALSE(family.add("Ben"));
  const std::string lock = playerFolder("Ben") + "/morupo.lock";
  ASSERT_EQ(::mkfifo(lock.c_str(), 0666), 0);
  const int inUse = testing_support::withinTime(std::chrono::seconds(2), [&] {
    return players::inPlay(playerFolder("Ben")) ? 1 : 0;
  });
  EXPECT_EQ(inUse, 1) << (inUse == testing_support::TimedOut ? "it waited" : "not held");
  EXPECT_TRUE(testing_support::isFifo(lock));
}

TEST_F(FamilyTest, TheLastChoiceIsRememberedWhileItsPlayerIsThere) {
  ASSERT_FALSE(family.add("Ben"));
  EXPECT_EQ(family.lastChoice(), players::DefaultFirstName);
  family.remember("Ben");
  EXPECT_EQ(family.lastChoice(), "Ben");
  ASSERT_FALSE(family.rename("Ben", "Benno"));
  EXPECT_EQ(family.lastChoice(), "Benno");
  ASSERT_FALSE(family.remove("Benno", trash()));
  EXPECT_EQ(family.lastChoice(), players::DefaultFirstName);
}

TEST_F(FamilyTest, OnlyFoldersOfTheirOwnWithNamesArePlayers) {
  TempFolder elsewhere;
  fs::create_directories(save.path() / "players");
  fs::create_directory_symlink(elsewhere.path(), save.path() / "players" / "link");
  writeFile(playerFolder("a file"), "");
  fs::create_directory(save.path() / "players" / ".hidden");
  writeFile(save.file("morupo-family.ini"), "[family]\nfirst=../x\n");
  EXPECT_EQ(names(), players::DefaultFirstName);
  EXPECT_TRUE(family.remove("link", trash()));
  EXPECT_TRUE(fs::exists(save.path() / "players" / "link"));
}

}  // namespace
