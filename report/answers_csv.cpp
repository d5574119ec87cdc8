/*
 * Turns the learning record into a comma-separated table held in memory and writes it out in one
 * go. writeAnswersCsv reads the rows in order of id and hands each to one Lines object, which adds
 * a line for an answer and lets the practice rule follow rows of any kind. The rule carries state
 * from row to row, so the order matters and rows that are not answers must be read too.
 */
#include "report/answers_csv.h"

#include <sqlite3.h>

#include <cstdio>

#include "record/calendar.h"
#include "record/db.h"
#include "record/facts.h"
#include "record/record_reading.h"
#include "record/report_data.h"
#include "report/page_file.h"

namespace report {
using record::Calendar;
using record::DayMs;
using record::PracticeRule;
using record::Statement;
using record::errorText;
using record::isoDate;
using record::operationIndex;
using record::prepare;
using record::readRecordWith;
using record::saneRow;
using record::shownColumn;
using record::textAt;

namespace {

// Lines reads these columns by position, 0 for at_ms to 12 for level, so a change of order here
// must be made there as well. The version decides what stands in column 10.
std::string selectAnswers(int version) {
  return std::string(
             "SELECT at_ms, kind, operation, first, second, expected, typed, right,"
             " answer_ms, in_phrase, ") +
         shownColumn(version) + ", age, level FROM entries ORDER BY id";
}

// A whole number as the record holds it, or an empty field where it holds none.
std::string number(sqlite3_stmt* s, int column) {
  if (sqlite3_column_type(s, column) == SQLITE_NULL) return "";
  return std::to_string(sqlite3_column_int64(s, column));
}

// An optional sign, then digits with at most one point and at least one digit. "-5", "+3.5" and
// ".5" pass; "", "-", "-." and "1.2.3" do not.
bool plainNumber(std::string_view text) {
  std::size_t i = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
  const std::size_t digits = i;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] == '.' && !point) {
      point = true;
    } else if (text[i] < '0' || text[i] > '9') {
      return false;
    }
  }
  return text.size() > digits + (point ? 1 : 0);
}

// "2024-05-14T09:00:01.500Z", or empty for a time no clock could give.
std::string utcTime(std::int64_t atMs, std::int64_t nowMs) {
  if (!saneRow(atMs, std::nullopt, nowMs)) return "";
  // A remainder of 32,401,500 ms gives 9 hours, 0 minutes, 1 second and 500 ms, written
  // T09:00:01.500Z.
  const std::int64_t day = atMs / DayMs;  // a sane time is after 1970
  const auto ms = static_cast<long long>(atMs - day * DayMs);
  char clock[48];
  std::snprintf(clock, sizeof clock, "T%02lld:%02lld:%02lld.%03lldZ", ms / 3'600'000,
                ms / 60'000 % 60, ms / 1000 % 60, ms % 1000);
  return isoDate(day) + clock;
}

class Lines {
 public:
  Lines(const Calendar& calendar, std::int64_t nowMs) : calendar_(calendar), nowMs_(nowMs) {}

  void row(sqlite3_stmt* s, std::string& out) {
    const std::string_view kind = textAt(s, 1);
    if (kind == "answer") answer(s, out);
    // Followed after the answer is written, so that an answer is judged by the state the earlier
    // rows left.
    rule_.follow(kind);
  }

 private:
  void answer(sqlite3_stmt* s, std::string& out) {
    const std::int64_t at = sqlite3_column_int64(s, 0);
    const bool sane = saneRow(at, std::nullopt, nowMs_);
    const std::string_view operation = textAt(s, 2);
    const bool practice =
        sane && rule_.practice(operationIndex(operation), sqlite3_column_int(s, 9) == 1,
                               sqlite3_column_int(s, 10) == 1, textAt(s, 6));
    out += csvField(utcTime(at, nowMs_)) + ",";
    // A time that is not sane leaves day and time of day empty but keeps both commas, so the later
    // columns stay in place.
    out += sane ? isoDate(calendar_.dayOf(at)) + "," + calendar_.timeOfDay(at, true) + "," : ",,";
    out += csvField(operation) + "," + number(s, 3) + "," + number(s, 4) + "," + number(s, 5) +
           "," + csvField(textAt(s, 6)) + "," + number(s, 7) + "," + number(s, 8) + "," +
           number(s, 9) + "," + number(s, 10) + "," + (practice ? "1" : "0") + "," + number(s, 11) +
           "," + number(s, 12) + "\r\n";
  }

  const Calendar& calendar_;
  std::int64_t nowMs_;
  PracticeRule rule_;
};

}  // namespace

std::string csvField(std::string_view text) {
  std::string field;
  // The apostrophe is added before the quoting, so it ends up inside the quotes. A lone "-"
  // becomes "'-", while "-5" stays a number.
  const bool formula = !text.empty() &&
                       std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos &&
                       !plainNumber(text);
  if (formula) field += '\'';
  field += text;
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (const char c : field) {
    quoted += c;
    // A quote inside a quoted field is doubled: a"b is written as "a""b".
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

std::string writeAnswersCsv(const std::string& recordPath, const std::string& outPath,
                            const ReportOptions& options) {
  const Calendar calendar{options.utc};
  std::string table = std::string(CsvFirstLine) + "\r\n";
  const std::string why = readRecordWith(recordPath, [&](sqlite3* db, int version) {
    // No rows are read below version 1; the table then holds its first line alone, and that counts
    // as success.
    if (version < 1) return std::string();
    int code = SQLITE_OK;
    Statement s = prepare(db, selectAnswers(version).c_str(), code);
    if (code != SQLITE_OK) return errorText(db, code);
    Lines lines(calendar, options.nowMs);
    while ((code = sqlite3_step(s.get())) == SQLITE_ROW) lines.row(s.get(), table);
    // The loop also ends on an error. Its text is returned and nothing is written, so a table cut
    // short does not reach outPath.
    return code == SQLITE_DONE ? std::string() : errorText(db, code);
  });
  if (!why.empty()) return recordPath + ": " + why;
  return writePageFile(outPath, table);
}

}  // namespace report
