// The report only reads: the record's folder is left as it was found, no journal or index made
// beside the record, none removed, none changed, whatever the record is. Rows that are only in
// the record's WAL, as a game that ended without closing the file left them, are read all the
// same.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "record/record_file.h"
#include "record/sqlite_record.h"
#include "report/report.h"
#include "support/record_clock.h"
#include "support/record_rows.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using record::Journal;
using testing_support::readFile;
using testing_support::TempFolder;

constexpr std::int64_t ReportAt = 1'715'677'200'000 + 60'000;

// Each name in the folder with its kind, size and time of change, to the nanosecond.
std::string stateOf(const TempFolder& folder) {
  std::vector<std::string> lines;
  for (const auto& e : fs::directory_iterator(folder.path())) {
    struct stat s {};
    ::lstat(e.path().c_str(), &s);
    lines.push_back(e.path().filename().string() + " mode " + std::to_string(s.st_mode) + " size " +
                    std::to_string(s.st_size) + " mtime " + std::to_string(s.st_mtim.tv_sec) + "." +
                    std::to_string(s.st_mtim.tv_nsec));
  }
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// A record of three answers, kept by the game with the journal given and closed.
void threeAnswers(const std::string& path, Journal journal) {
  testing_support::RecordClock clock;
  record::SqliteRecord r(path, clock.clock(), std::cerr, journal);
  for (int i = 1; i <= 3; ++i) {
    r.answered({"＋", i, 1, i + 1, std::to_string(i + 1), true, true, true, 1, 0});
  }
}

// The same, its file and its WAL copied while the game holds it open: every row is in the WAL,
// as a game that ended at that moment leaves it (no index beside it).
void threeAnswersInTheWal(const std::string& path) {
  TempFolder playing;
  const std::string live = playing.file("morupo-record.sqlite");
  testing_support::RecordClock clock;
  record::SqliteRecord r(live, clock.clock(), std::cerr, Journal::Wal);
  for (int i = 1; i <= 3; ++i) {
    r.answered({"＋", i, 1, i + 1, std::to_string(i + 1), true, true, true, 1, 0});
  }
  r.flush();
  fs::copy_file(live, path);
  fs::copy_file(live + "-wal", path + "-wal");
}

struct Folder {
  const char* name;
  std::function<void(const std::string& path)> make;
  const char* reads;  // what the report says of the record: a line of its page, or of its refusal
};

const std::vector<Folder> Folders{
    {"closed_wal_record", [](const std::string& p) { threeAnswers(p, Journal::Wal); },
     "答え 3、正解 3"},
    {"rollback_record", [](const std::string& p) { threeAnswers(p, Journal::Rollback); },
     "答え 3、正解 3"},
    {"rows_only_in_the_wal", threeAnswersInTheWal, "答え 3、正解 3"},
    {"read_only_record",
     [](const std::string& p) {
       threeAnswers(p, Journal::Wal);
       fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     "答え 3、正解 3"},
    {"later_version",
     [](const std::string& p) {
       threeAnswers(p, Journal::Wal);
       ASSERT_EQ(testing_support::runSql(p, "UPDATE schema_version SET version = " +
                                                std::to_string(record::SchemaVersion + 1)),
                 "");
     },
     "written by a later version"},
    {"fifo_named_as_its_wal",
     [](const std::string& p) {
       threeAnswers(p, Journal::Wal);
       ASSERT_EQ(::mkfifo((p + "-wal").c_str(), 0600), 0);
     },
     "答え 3、正解 3"},
};

class ReadFolders : public testing::TestWithParam<Folder> {};

TEST_P(ReadFolders, AreLeftAsTheyWereFound) {
  TempFolder folder, pages;
  const std::string path = folder.file("morupo-record.sqlite");
  GetParam().make(path);
  const std::string before = stateOf(folder);
  const std::string why = report::writeReport(path, pages.file("r.html"), {ReportAt, true});
  const std::string said = why.empty() ? readFile(pages.file("r.html")) : why;
  EXPECT_NE(said.find(GetParam().reads), std::string::npos) << said.substr(0, 2000);
  EXPECT_EQ(stateOf(folder), before);
}

INSTANTIATE_TEST_SUITE_P(Record, ReadFolders, testing::ValuesIn(Folders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
