#include "record/report_data.h"

#include <sqlite3.h>

#include <algorithm>
#include <string_view>

#include "record/db.h"
#include "record/row_reader.h"

namespace record {

namespace {

std::string selectRows(int version) {
  return std::string(
             "SELECT at_ms, kind, operation, first, second, right, answer_ms, level, age,"
             " in_phrase, typed, ") +
         shownColumn(version) + " FROM entries ORDER BY id";
}

// A row of the SQLite record as the report reads it; its texts last until the next step.
RecordRow rowAt(sqlite3_stmt* s) {
  RecordRow row;
  row.atMs = sqlite3_column_int64(s, 0);
  row.kind = textAt(s, 1);
  row.operation = textAt(s, 2);
  row.first = sqlite3_column_int(s, 3);
  row.second = sqlite3_column_int(s, 4);
  row.right = sqlite3_column_int(s, 5) == 1;
  if (sqlite3_column_type(s, 6) != SQLITE_NULL) row.answerMs = sqlite3_column_int64(s, 6);
  row.level = sqlite3_column_int(s, 7);
  row.age = sqlite3_column_int(s, 8);
  row.inPhrase = sqlite3_column_int(s, 9) == 1;
  row.typed = textAt(s, 10);
  row.shown = sqlite3_column_int(s, 11) == 1;
  return row;
}

}  // namespace

void PracticeRule::follow(std::string_view kind) {
  if (kind == "death") dead_ = true;
  if (kind == "rebirth") dead_ = false;
}

// An Enter on a box of blanks only, or none at all, answers nothing.
bool PracticeRule::practice(int op, bool inPhrase, bool shown, std::string_view typed) const {
  return op >= 0 && !dead_ && inPhrase && shown &&
         typed.find_first_not_of(" \t\r\n") != std::string_view::npos;
}

const char* shownColumn(int version) { return version >= 2 ? "shown" : "answer_ms IS NOT NULL"; }

bool saneRow(std::int64_t atMs, std::optional<std::int64_t> answerMs, std::int64_t nowMs) {
  const std::int64_t latest = std::min(nowMs, LatestRowMs - DayMs) + DayMs;
  if (atMs < EarliestRowMs || atMs > latest) return false;
  return !answerMs || (*answerMs >= 0 && *answerMs <= DayMs);
}

std::string readReportData(sqlite3* db, int version, const Calendar& calendar, std::int64_t nowMs,
                           ReportData& out) {
  if (version < 1) return "";  // a version table alone: nothing was kept yet
  int code = SQLITE_OK;
  Statement s = prepare(db, selectRows(version).c_str(), code);
  if (code != SQLITE_OK) return errorText(db, code);
  RowReader reader(calendar, nowMs, out);
  while ((code = sqlite3_step(s.get())) == SQLITE_ROW) reader.row(rowAt(s.get()));
  return code == SQLITE_DONE ? "" : errorText(db, code);
}

FactMap factsBetween(const ReportData& data, std::int64_t fromDay, std::int64_t toDay) {
  FactMap facts;
  for (const Practice& p : data.practice) {
    if (p.day < fromDay || p.day > toDay) continue;
    FactStats& fact = facts[{p.op, p.first, p.second}];
    ++fact.asked;
    if (p.right) ++fact.right;
    if (p.answerMs >= 0) fact.answerMs.push_back(p.answerMs);
  }
  return facts;
}

std::optional<double> medianSeconds(const FactStats& stats) {
  return medianSeconds(stats.answerMs);
}

std::optional<double> medianSeconds(std::vector<std::int64_t> ms) {
  if (ms.empty()) return std::nullopt;
  const std::size_t mid = ms.size() / 2;
  std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(mid), ms.end());
  double median = double(ms[mid]);
  // Of an even count, the mean of the two middle times; the lower one is the largest below mid.
  if (ms.size() % 2 == 0) {
    const auto lower = std::max_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(mid));
    median = (median + double(*lower)) / 2;
  }
  return median / 1000.0;
}

}  // namespace record
