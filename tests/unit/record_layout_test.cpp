// The record's layout across versions: a file of the first layout, as the game wrote it before it
// kept whether a problem was on display, is read by the report with the rule for such files and
// converted by the game, keeping every row; a converted file and a new one hold the same tables.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>
#include <string>
#include <vector>

#include "record/record_file.h"
#include "record/sqlite_record.h"
#include "report/report.h"
#include "support/record_clock.h"
#include "support/record_rows.h"
#include "support/temp_folder.h"

namespace {

using testing_support::readFile;
using testing_support::TempFolder;

constexpr std::int64_t Now = 1'715'677'200'000;  // 2024-05-14 09:00:00 UTC

std::string schemaOf(const std::string& path) {
  std::string out;
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_schema ORDER BY name", -1, &s, nullptr);
  while (s && sqlite3_step(s) == SQLITE_ROW) {
    out += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    out += ": ";
    out += reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    out += "\n";
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return out;
}

// The first layout exactly as the game made it, with a start and four answers in a phrase: two
// to problems drawn for them (a time each), one again to the same problem after it (no time of
// its own: no problem was drawn for it), one with nothing typed.
void writeFirstLayout(const std::string& path) {
  const std::string why = testing_support::runSql(
      path,
      "PRAGMA journal_mode=WAL; CREATE TABLE schema_version(version INTEGER NOT NULL);"
      "INSERT INTO schema_version VALUES (1);"
      "CREATE TABLE entries( id INTEGER PRIMARY KEY, at_ms INTEGER NOT NULL, kind TEXT NOT NULL,"
      " operation TEXT, first INTEGER, second INTEGER, expected INTEGER, typed TEXT, right INTEGER,"
      " answer_ms INTEGER, in_phrase INTEGER, age INTEGER NOT NULL, level INTEGER NOT NULL);"
      "INSERT INTO entries(at_ms, kind, age, level) VALUES (" +
          std::to_string(Now) +
          ", 'start', 3, 1);"
          "INSERT INTO entries(at_ms, kind, operation, first, second, expected, typed, right,"
          " answer_ms, in_phrase, age, level) VALUES"
          " (" +
          std::to_string(Now + 3000) +
          ", 'answer', '×', 7, 8, 56, '56', 1, 3000, 1, 3, 1),"
          " (" +
          std::to_string(Now + 6000) +
          ", 'answer', '×', 3, 4, 12, '11', 0, 3000, 1, 3, 1),"
          " (" +
          std::to_string(Now + 7000) +
          ", 'answer', '×', 3, 4, 12, '12', 1, NULL, 1, 3, 1),"
          " (" +
          std::to_string(Now + 9000) + ", 'answer', '×', 2, 2, 4, '', 0, 2000, 1, 3, 1)");
  ASSERT_EQ(why, "");
}

TEST(RecordLayout, AFileOfTheFirstLayoutIsReadWithItsOwnRule) {
  TempFolder folder;
  const std::string path = folder.file("morupo-record.sqlite");
  writeFirstLayout(path);
  const std::string before = readFile(path);
  ASSERT_EQ(report::writeReport(path, folder.file("r.html"), {Now + 60'000, true}), "");
  const std::string page = readFile(folder.file("r.html"));
  // Practice: 7 × 8 right and 3 × 4 wrong; the answer without a time and the empty box are not.
  EXPECT_NE(page.find("答え 2、正解 1（50%）"), std::string::npos);
  EXPECT_NE(page.find("other presses: 2"), std::string::npos);
  EXPECT_EQ(readFile(path), before) << "the report converted the file";
}

TEST(RecordLayout, TheGameConvertsAFileOfTheFirstLayoutAndKeepsItsRows) {
  TempFolder folder;
  const std::string path = folder.file("morupo-record.sqlite");
  writeFirstLayout(path);
  std::ostringstream log;
  {
    testing_support::RecordClock c;
    c.base = Now + 20'000;
    record::SqliteRecord r(path, c.clock(), log);
    ASSERT_TRUE(r.working()) << log.str();
    r.problemShown();
    c.advance(1500);
    r.answered({"＋", 1, 2, 3, "3", true, true, true, 3, 1});
  }
  EXPECT_EQ(log.str(), "");
  const std::vector<std::string> rows{"start age3 L1",
                                      // The old rows keep what their time said of their problem.
                                      "answer × 7,8=56 '56' right 3000ms phrase age3 L1",
                                      "answer × 3,4=12 '11' wrong 3000ms phrase age3 L1",
                                      "answer × 3,4=12 '12' right - phrase unseen age3 L1",
                                      "answer × 2,2=4 '' wrong 2000ms phrase age3 L1",
                                      "answer ＋ 1,2=3 '3' right 1500ms phrase age3 L1"};
  EXPECT_EQ(testing_support::recordRows(path), rows);

  TempFolder fresh;
  const std::string made = fresh.file("morupo-record.sqlite");
  { record::SqliteRecord r(made, testing_support::RecordClock{}.clock(), log); }
  EXPECT_EQ(schemaOf(path), schemaOf(made));
  EXPECT_NE(schemaOf(made).find("level INTEGER NOT NULL, shown INTEGER)"), std::string::npos);

  // Converted, it reads as it did, with the new answer: 7 × 8, 3 × 4 wrong, 1 + 2.
  ASSERT_EQ(report::writeReport(path, folder.file("r.html"), {Now + 60'000, true}), "");
  EXPECT_NE(readFile(folder.file("r.html")).find("答え 3、正解 2（67%）"), std::string::npos);
}

// The layout is checked to the letter: a file that says it is of this version but holds the table
// of the first is of another kind, read by no report and moved aside by the game.
TEST(RecordLayout, AVersionThatItsTablesDoNotMatchIsAnotherKindOfFile) {
  TempFolder folder;
  const std::string path = folder.file("morupo-record.sqlite");
  writeFirstLayout(path);
  ASSERT_EQ(testing_support::runSql(path, "UPDATE schema_version SET version = 2"), "");
  EXPECT_NE(report::writeReport(path, folder.file("r.html"), {Now + 60'000, true}).find(
                "not a learning record"),
            std::string::npos);
  std::ostringstream log;
  { record::SqliteRecord r(path, testing_support::RecordClock{}.clock(), log); }
  EXPECT_NE(log.str().find("is kept as"), std::string::npos) << log.str();
  EXPECT_EQ(testing_support::recordRows(path), std::vector<std::string>{});
}

}  // namespace
