// Writing the save file: it holds the old text or the new, never a part; it stays the player's file
// (links, mode, protection); and the exit never traps the player when it cannot be written.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/text_file.h"
#include "support/as_player.h"
#include "support/game_session.h"

namespace {

namespace fs = std::filesystem;
using testing_support::asPlayer;
using testing_support::FileSizeLimit;
using testing_support::lineOf;
using testing_support::listFolder;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

const std::string oldSave = "[data]\ntsei= 7\n";

void setMode(const std::string& path, fs::perms mode) { fs::permissions(path, mode); }
constexpr auto everyone = fs::perms::all;
using namespace testing_support::modes;
constexpr auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;

TEST(SaveTextFile, ReplacesTheWholeFileAndLeavesNothingBeside) {
  TempFolder folder;
  const std::string path = folder.file("morupo.ini");
  writeFile(path, "[data]\ntsei= 1\nmen= 2\nand a much longer tail than the new text\n");
  ASSERT_EQ(core::saveTextFile(path, "[data]\ntsei= 3\n", std::nullopt), 0);
  EXPECT_EQ(readFile(path), "[data]\ntsei= 3\n");
  EXPECT_EQ(listFolder(folder.path()), "morupo.ini");
}

// Each way of failing: the call says so and whatever stood at the path is as it was.
TEST(SaveTextFile, FailsWithoutTouchingWhatIsThere) {
  const std::string oldText = "[data]\ntsei= 77\n";
  const struct {
    const char* what;
    void (*prepare)(const TempFolder&);
    const char* target;    // under the folder
    const char* survivor;  // a file under the folder that must keep oldText
    int error;
    bool limitFileSizes;
  } cases[] = {
      {"the folder is a regular file",
       [](const TempFolder& f) { writeFile(f.file("plain"), "[data]\ntsei= 77\n"); },
       "plain/morupo.ini", "plain", ENOTDIR, false},
      {"the folder does not exist", [](const TempFolder&) {}, "missing/morupo.ini", nullptr, ENOENT,
       false},
      {"a folder stands where the file should",
       [](const TempFolder& f) {
         fs::create_directory(f.file("morupo.ini"));
         writeFile(f.file("morupo.ini/inside"), "[data]\ntsei= 77\n");
       },
       "morupo.ini", "morupo.ini/inside", EISDIR, false},
      {"the disk refuses the bytes",
       [](const TempFolder& f) { writeFile(f.file("morupo.ini"), "[data]\ntsei= 77\n"); },
       "morupo.ini", "morupo.ini", EFBIG, true},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    c.prepare(folder);
    const std::string before = listFolder(folder.path());
    int error = 0;
    {
      std::optional<FileSizeLimit> limit;
      if (c.limitFileSizes) limit.emplace(8);
      error = core::saveTextFile(folder.file(c.target), "[data]\ntsei= 1\nmen= 2\n", oldText);
    }
    EXPECT_EQ(error, c.error) << c.what;
    if (c.survivor) {
      EXPECT_EQ(readFile(folder.file(c.survivor)), oldText) << c.what;
    }
    EXPECT_EQ(listFolder(folder.path()), before) << c.what;
  }
}

// The whole exit with Yes, in folders a player may really have. Each case prepares the folder as
// root, runs the exit as an ordinary user when it is about permissions, and checks what is left.
struct ExitCase {
  const char* name;
  std::function<void(const TempFolder&)> prepare;
  bool asPlayer;           // permissions matter: run the exit as a user they bind
  unsigned long diskRoom;  // bytes a file may grow to; 0: no limit
  bool saves;
  std::function<void(const TempFolder&)> check;
};

// The save file holds the pet as the game wrote it: every key, the loaded total kept.
void expectGameSave(const std::string& text) {
  EXPECT_EQ(lineOf(text, "tsei"), "tsei= 7");
  EXPECT_EQ(lineOf(text, "levelg"), "levelg= 480");
  EXPECT_EQ(lineOf(text, "uranai"), "uranai= 1500");
}

class ExitSave : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitSave, SavesWhereItCanAndKeepsTheOldFileWhereItCannot) {
  const ExitCase& c = GetParam();
  testing_support::GameSession<> s(oldSave);
  c.prepare(s.folder);
  s.load();
  ASSERT_EQ(s.g().pet.totalCorrect, 7);
  const int outcome = [&] {
    const auto exitOnce = [&] {
      std::optional<FileSizeLimit> limit;
      if (c.diskRoom > 0) limit.emplace(c.diskRoom);
      s.form().Command9.click();  // Yes; a failure box is answered "back to the game"
      return s.platform.ended ? 0 : 1;
    };
    return c.asPlayer ? asPlayer(exitOnce) : exitOnce();
  }();
  EXPECT_EQ(outcome, c.saves ? 0 : 1) << (c.saves ? "the save failed" : "a save was reported");
  c.check(s.folder);
}

void makeSaveReadOnly(const TempFolder& f) {
  setMode(f.file("morupo.ini"), readOnly);
  setMode(f.path(), everyone);
}
void expectReadOnlySaveKept(const TempFolder& f) {
  EXPECT_EQ(readFile(f.file("morupo.ini")), oldSave);
  EXPECT_EQ(fs::status(f.file("morupo.ini")).permissions(), readOnly);
}

const ExitCase exitCases[] = {
    {"ReadOnlyFolder",
     [](const TempFolder& f) {
       setMode(f.file("morupo.ini"), readWriteForAll);
       setMode(f.path(), readAndEnter);
     },
     true, 0, true,
     [](const TempFolder& f) {
       expectGameSave(readFile(f.file("morupo.ini")));
       EXPECT_EQ(listFolder(f.path()), "morupo.ini");
       setMode(f.path(), everyone);
     }},
    {"ReadOnlyFolderFullDisk",
     [](const TempFolder& f) {
       setMode(f.file("morupo.ini"), readWriteForAll);
       setMode(f.path(), readAndEnter);
     },
     true, 64, false,
     [](const TempFolder& f) {
       EXPECT_EQ(readFile(f.file("morupo.ini")), oldSave) << "the old text is put back";
       setMode(f.path(), everyone);
     }},
    {"FullDisk", [](const TempFolder&) {}, false, 64, false,
     [](const TempFolder& f) {
       EXPECT_EQ(readFile(f.file("morupo.ini")), oldSave);
       EXPECT_EQ(listFolder(f.path()), "morupo.ini");
     }},
    {"ReadOnlyFile", makeSaveReadOnly, true, 0, false, expectReadOnlySaveKept},
    // Root passes every permission check of the system, yet keeps out of a file made read-only.
    {"ReadOnlyFileForWhoeverRuns", makeSaveReadOnly, false, 0, false, expectReadOnlySaveKept},
    {"Symlink",
     [](const TempFolder& f) {
       fs::create_directory(f.file("kept"));
       fs::rename(f.file("morupo.ini"), f.file("kept/pet.ini"));
       fs::create_symlink("kept/pet.ini", f.file("morupo.ini"));
     },
     false, 0, true,
     [](const TempFolder& f) {
       EXPECT_TRUE(fs::is_symlink(f.file("morupo.ini"))) << "the link stays a link";
       expectGameSave(readFile(f.file("kept/pet.ini")));
       EXPECT_EQ(listFolder(f.file("kept")), "pet.ini");
     }},
    {"Mode0600", [](const TempFolder& f) { setMode(f.file("morupo.ini"), ownerOnly); }, false, 0,
     true,
     [](const TempFolder& f) {
       expectGameSave(readFile(f.file("morupo.ini")));
       EXPECT_EQ(fs::status(f.file("morupo.ini")).permissions(), ownerOnly);
     }},
    {"FolderNamedLikeTemporary",
     [](const TempFolder& f) { fs::create_directory(f.file("morupo.ini.new")); }, false, 0, true,
     [](const TempFolder& f) {
       expectGameSave(readFile(f.file("morupo.ini")));
       EXPECT_EQ(listFolder(f.path()), "morupo.ini morupo.ini.new");
     }},
    {"PlantedSymlink",
     [](const TempFolder& f) {
       writeFile(f.file("victim"), "not the game's\n");
       fs::create_symlink("victim", f.file("morupo.ini.new"));
     },
     false, 0, true,
     [](const TempFolder& f) {
       expectGameSave(readFile(f.file("morupo.ini")));
       EXPECT_EQ(readFile(f.file("victim")), "not the game's\n");
     }},
    {"RepeatedSection",
     [](const TempFolder& f) {
       writeFile(f.file("morupo.ini"), "[data]\ntsei= 7\n[level]\ntlife= 500\n[data]\nmen= 40\n");
     },
     false, 0, true,
     [](const TempFolder& f) {
       const std::string text = readFile(f.file("morupo.ini"));
       EXPECT_EQ(lineOf(text, "men"), "men= 0") << "the age of the first section, as read";
       EXPECT_TRUE(text.ends_with("\n[data]\nmen= 40\n")) << "the later section untouched:\n" << text;
     }},
};

INSTANTIATE_TEST_SUITE_P(Folders, ExitSave, ::testing::ValuesIn(exitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
