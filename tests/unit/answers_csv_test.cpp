// The export of the answers for spreadsheet programs: every answer with its columns and whether
// the report counts it as practice, and no text from the record that a spreadsheet would run.
#include "report/answers_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "record/sqlite_record.h"
#include "report/page_file.h"
#include "support/played_record.h"
#include "support/record_clock.h"
#include "support/temp_folder.h"

namespace {

using testing_support::readFile;

constexpr std::int64_t Noon = 1'715'688'000'000;  // 2024-05-14 12:00:00 UTC

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line, '\n');) {
    EXPECT_TRUE(line.ends_with('\r')) << line;
    line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> exported(const std::function<void(const std::string&)>& write) {
  testing_support::TempFolder folder;
  const std::string record = folder.file("morupo-record.sqlite");
  write(record);
  const std::string out = folder.file("answers.csv");
  EXPECT_EQ(report::writeAnswersCsv(record, out, {Noon, true}), "");
  return linesOf(readFile(out));
}

std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
  if (line.ends_with(',')) fields.emplace_back();
  return fields;
}

// The 59 answers of the plays: 54 practice, and the 5 other presses with the reason each is not.
TEST(AnswersCsv, WritesEveryAnswerWithItsColumns) {
  const auto lines =
      exported([](const std::string& r) { testing_support::writePlayedRecord(r, Noon); });
  ASSERT_EQ(lines.size(), 60u);
  EXPECT_EQ(lines[0], report::CsvFirstLine);
  EXPECT_EQ(lines[1], "2024-05-06T10:00:05.000Z,2024-05-06,10:00:05,×,7,8,56,56,1,5000,1,1,1,4,2");
  int practice = 0;
  int right = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto f = fieldsOf(lines[i]);  // no field of the plays holds a comma
    ASSERT_EQ(f.size(), 15u) << lines[i];
    practice += f[12] == "1";
    right += f[12] == "1" && f[8] == "1";
  }
  EXPECT_EQ(practice, 54);  // as the report counts them
  EXPECT_EQ(right, 41);
  const std::vector<std::string> others{
      "2024-05-13T16:30:07.000Z,2024-05-13,16:30:07,＋,2,3,5,,0,1000,1,1,0,6,3",     // empty box
      "2024-05-13T16:30:08.000Z,2024-05-13,16:30:08,＋,4,5,9,9,1,,1,0,0,6,3",        // not on view
      "2024-05-13T16:30:12.000Z,2024-05-13,16:30:12,＋,4,5,9,9,1,4000,0,1,0,6,3",    // after it
      "2024-05-14T09:00:15.000Z,2024-05-14,09:00:15,,1,1,0,0,1,1000,1,1,0,7,3",      // no sign
      "2024-05-14T09:00:25.000Z,2024-05-14,09:00:25,×,6,7,42,42,1,5000,1,1,0,7,3"};  // dead
  for (const auto& line : others) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
}

struct Field {
  const char* text;
  const char* written;
};

// A typed answer and a sign come from outside: the answer box, or a record made by anyone.
const Field fields[] = {
    {"56", "56"},
    {"-5", "-5"},
    {"+5", "+5"},
    {"2.5", "2.5"},
    {"", ""},
    {"＋", "＋"},
    {"=1+1", "'=1+1"},
    {"-2+3", "'-2+3"},
    {"+A1", "'+A1"},
    {"@SUM(A1)", "'@SUM(A1)"},
    {"\t=1", "'\t=1"},
    {"\r=1", "\"'\r=1\""},
    {"-", "'-"},
    {"a,b", "\"a,b\""},
    {"say \"7\"", "\"say \"\"7\"\"\""},
    {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
    {"1\n2", "\"1\n2\""},
};

TEST(AnswersCsv, QuotesFieldsAndKeepsFormulasText) {
  for (const Field& f : fields) EXPECT_EQ(report::csvField(f.text), f.written) << f.text;
}

TEST(AnswersCsv, AHostileRecordGivesTextNotFormulas) {
  const auto lines = exported([](const std::string& path) {
    testing_support::RecordClock c;
    c.base = Noon - 60'000;
    record::SqliteRecord r(path, c.clock());
    r.answered(
        {"=cmd|' /C calc'!A0", 1, 2, 3, "@SUM(1+1)*cmd|' /C calc'!A0", false, true, true, 1, 1});
  });
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1],
            "2024-05-14T11:59:00.000Z,2024-05-14,11:59:00,'=cmd|' /C calc'!A0,1,2,3,"
            "'@SUM(1+1)*cmd|' /C calc'!A0,0,,1,1,0,1,1");
}

// An answer of an impossible time (before 2000, or days after the export) is in the table, and
// not counted as practice, as the page does not count it.
TEST(AnswersCsv, AnAnswerOfAnImpossibleTimeIsNoPractice) {
  const struct {
    const char* what;
    std::int64_t atMs;
    const char* practice;
  } cases[] = {{"before 2000", 915'148'800'000, "0"},  // 1999-01-01
               {"an hour ago", Noon - 3'600'000, "1"},
               {"three days after the export", Noon + 3 * 86'400'000, "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto lines = exported([&](const std::string& path) {
      testing_support::RecordClock clock;
      clock.base = c.atMs;
      record::SqliteRecord r(path, clock.clock());
      r.problemShown();
      clock.advance(2000);
      r.answered({"＋", 2, 3, 5, "5", true, true, true, 1, 1});
    });
    ASSERT_EQ(lines.size(), 2u);
    const auto f = fieldsOf(lines[1]);
    ASSERT_EQ(f.size(), 15u) << lines[1];
    EXPECT_EQ(f[12], c.practice) << lines[1];
  }
}

TEST(AnswersCsv, OfNoRecordIsItsFirstLine) {
  const auto lines = exported([](const std::string&) {});
  EXPECT_EQ(lines, std::vector<std::string>{report::CsvFirstLine});
}

}  // namespace
