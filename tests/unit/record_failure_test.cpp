// The game plays the same with the learning record on, off and broken: the same 22 saved values,
// morupo.ini untouched by the record, one line on the log when the record gives up, and a file
// the record cannot use left as it was or, when damaged, kept aside.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "record/sqlite_record.h"
#include "support/record_clock.h"
#include "support/record_rows.h"
#include "support/started_game.h"

namespace {

using playing::answer;
using playing::answerRight;
using playing::answerWrong;
using playing::fireTimer1;
using playing::StartedGame;
using testing_support::readFile;
using testing_support::writeFile;

const std::string aPet =
    "[data]\ntsei= 75\nmen= 12\ndrinka= 1\n[level]\ntlife= 700\ntstress= 300\n";
const std::string junk(3000, 'x');

// Two phrases, a bottle, a death by stress and a new baby, then more feeding.
void playAWhile(StartedGame& s) {
  auto& f = s.f();
  f.Command4.click();
  f.Command1.click();
  for (int i = 0; i < 6; ++i) i % 3 == 2 ? answerWrong(s.g()) : answerRight(s.g());
  answer(s.g(), "");
  fireTimer1(s.g(), 270);
  answerRight(s.g());  // the phrase ends
  f.Command5.click();
  f.Command1.click();
  for (int i = 0; i < 5; ++i) answerRight(s.g());
  f.Image9[1].click();
  s.g().pet.stress = 1020;
  answerWrong(s.g());  // dies
  answer(s.g(), "");
  f.Image21.click();  // the egg hatches
  f.Command4.click();
  f.Command1.click();
  for (int i = 0; i < 4; ++i) answerRight(s.g());
}

// A valid record of one row, written by the record itself.
void writeOneRow(const std::string& path) {
  record::SqliteRecord r(path, testing_support::RecordClock{}.clock());
  r.happened(core::LearningRecord::Event::Start, 1, 1);
}

void setVersion(const std::string& path, int version) {
  writeOneRow(path);
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  const std::string sql = "UPDATE schema_version SET version = " + std::to_string(version);
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

struct Mode {
  const char* name;
  std::function<void(const std::string& recordPath)> prepare;  // before the game starts
  bool recordWorks;                                            // as the program finds it at start
  bool diskFullMidPlay;  // the disk takes no more bytes while the pet is played
  const char* logSays;   // the one reason given, or empty
};

const std::vector<Mode> modes{
    {"on", [](const std::string&) {}, true, false, ""},
    {"read_only_file",
     [](const std::string& p) {
       writeOneRow(p);
       ::chmod(p.c_str(), 0444);
     },
     false, false, "the file is read-only"},
    {"file_of_junk", [](const std::string& p) { writeFile(p, junk); }, true, false, ""},
    {"later_schema", [](const std::string& p) { setVersion(p, 99); }, false, false,
     "written by a later version"},
    {"disk_full", [](const std::string&) {}, true, true, "is off for this run"},
};

struct Outcome {
  std::string saved;
  std::string iniBeforeExit;
  std::string log;
  std::size_t rowsAdded = 0;
};

Outcome playWith(const Mode* mode) {
  StartedGame s(aPet);
  const std::string path = s.folder.file("morupo-record.sqlite");
  std::ostringstream log;
  std::unique_ptr<record::SqliteRecord> r;
  std::size_t rowsBefore = 0;
  if (mode) {
    mode->prepare(path);
    rowsBefore = testing_support::recordRows(path).size();
    r = std::make_unique<record::SqliteRecord>(path, record::Clock::system(), log);
    EXPECT_EQ(r->working(), mode->recordWorks);
    if (r->working()) s.g().record = r.get();  // as the program attaches it
  }
  {
    std::optional<testing_support::FileSizeLimit> full;
    if (mode && mode->diskFullMidPlay) full.emplace(1);
    playAWhile(s);
    if (r) r->flush();
  }
  Outcome out{"", readFile(s.ini), ""};
  out.saved = s.exitAndRead();
  s.g().record = nullptr;
  r.reset();
  out.log = log.str();
  out.rowsAdded = testing_support::recordRows(path).size() - rowsBefore;
  return out;
}

class RecordModes : public testing::TestWithParam<Mode> {};

TEST_P(RecordModes, LeaveTheGameAsWithoutARecord) {
  const Outcome off = playWith(nullptr);
  const Outcome with = playWith(&GetParam());
  EXPECT_EQ(with.saved, off.saved);
  EXPECT_EQ(with.iniBeforeExit, aPet);
  // A working record kept every answer and event (19 answers, 3 Starts, a phrase end, a drink,
  // a death, a rebirth); one that gave up at the first write, none.
  const bool keeps = GetParam().recordWorks && !GetParam().diskFullMidPlay;
  EXPECT_EQ(with.rowsAdded, keeps ? 26u : 0u);
  const std::string says = GetParam().logSays;
  if (says.empty()) {
    EXPECT_EQ(with.log.find("is off"), std::string::npos) << with.log;
  } else {
    EXPECT_NE(with.log.find(says), std::string::npos) << with.log;
    // Said once, however many answers followed.
    EXPECT_EQ(with.log.find("is off"), with.log.rfind("is off")) << with.log;
  }
}

INSTANTIATE_TEST_SUITE_P(Record, RecordModes, testing::ValuesIn(modes),
                         [](const auto& info) { return std::string(info.param.name); });

// A file the record will not write stays byte for byte as it was.
TEST(RecordFiles, ThatCannotBeWrittenAreLeftAsTheyWere) {
  for (const Mode* mode : {&modes[1], &modes[3]}) {
    testing_support::TempFolder folder;
    const std::string path = folder.file("morupo-record.sqlite");
    mode->prepare(path);
    const std::string before = readFile(path);
    std::ostringstream log;
    {
      record::SqliteRecord r(path, record::Clock::system(), log);
      r.problemShown();
      r.answered({"＋", 1, 2, 3, "3", true, true, true, 1, 1});
    }
    EXPECT_EQ(readFile(path), before) << mode->name;
    EXPECT_EQ(testing_support::listFolder(folder.path()), "morupo-record.sqlite") << mode->name;
  }
}

// A damaged record moves aside with its WAL, whose last rows go with it, and a new one begins.
TEST(RecordFiles, ADamagedOneIsKeptAsideWithItsWalAndANewOneBegins) {
  for (const bool wal : {false, true}) {
    SCOPED_TRACE(wal ? "with a WAL" : "alone");
    testing_support::TempFolder folder;
    const std::string path = folder.file("morupo-record.sqlite");
    const std::string walText = junk + " of the WAL";
    writeFile(path, junk);
    if (wal) writeFile(path + "-wal", walText);
    std::ostringstream log;
    {
      record::SqliteRecord r(path, testing_support::RecordClock{}.clock(), log);
      ASSERT_TRUE(r.working());
      r.happened(core::LearningRecord::Event::Start, 2, 1);
    }
    std::vector<std::string> aside;
    for (const auto& e : std::filesystem::directory_iterator(folder.path())) {
      if (e.path().filename().string().starts_with("morupo-record.sqlite.broken-"))
        aside.push_back(e.path().string());
    }
    std::sort(aside.begin(), aside.end());
    ASSERT_EQ(aside.size(), wal ? 2u : 1u) << testing_support::listFolder(folder.path());
    EXPECT_EQ(readFile(aside[0]), junk);
    if (wal) {
      EXPECT_EQ(aside[1], aside[0] + "-wal");
      EXPECT_EQ(readFile(aside[1]), walText);
    }
    EXPECT_NE(log.str().find(aside[0]), std::string::npos) << log.str();
    EXPECT_EQ(testing_support::recordRows(path), std::vector<std::string>{"start age2 L1"});
  }
}

}  // namespace
