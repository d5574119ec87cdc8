#include "record/report_data.h"

#include <sqlite3.h>

#include <algorithm>
#include <string_view>

#include "record/db.h"
#include "record/facts.h"

namespace record {

namespace {

constexpr const char* SelectRows =
    "SELECT at_ms, kind, operation, first, second, right, answer_ms, level, age FROM entries ORDER "
    "BY id";

std::string_view textAt(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
              : std::string_view();
}

// Follows the rows one by one, keeping what the page needs.
class Reader {
 public:
  Reader(const Calendar& calendar, ReportData& out) : calendar_(calendar), out_(out) {}

  void row(sqlite3_stmt* s, std::int64_t nowMs) {
    const std::int64_t at = sqlite3_column_int64(s, 0);
    std::optional<std::int64_t> took;
    if (sqlite3_column_type(s, 6) != SQLITE_NULL) took = sqlite3_column_int64(s, 6);
    if (!saneRow(at, took, nowMs)) {
      ++out_.skipped;
      return;
    }
    const std::string_view kind = textAt(s, 1);
    DayStats& day = out_.days[calendar_.dayOf(at)];
    if (seen_ && at >= last_ && at - last_ <= PauseMs) day.playedMs += at - last_;
    last_ = at;
    seen_ = true;
    if (kind == "answer") answer(s, day, took);
    lifeMark(at, kind, sqlite3_column_int(s, 7), sqlite3_column_int(s, 8));
  }

 private:
  void answer(sqlite3_stmt* s, DayStats& day, std::optional<std::int64_t> took) {
    const bool right = sqlite3_column_int(s, 5) == 1;
    ++out_.answers;
    ++day.answers;
    if (right) {
      ++out_.right;
      ++day.right;
    }
    const int op = operationIndex(textAt(s, 2));
    if (op < 0) return;  // before any operation was chosen: no fact was asked
    FactStats& fact = out_.facts[{op, sqlite3_column_int(s, 3), sqlite3_column_int(s, 4)}];
    ++fact.asked;
    if (right) ++fact.right;
    if (took) fact.answerMs.push_back(*took);
  }

  void lifeMark(std::int64_t at, std::string_view kind, int level, int age) {
    using Kind = LifeMark::Kind;
    auto& life = out_.life;
    if (life.empty()) {
      life.push_back({at, Kind::Begins, age, level});
    } else if (kind == "rebirth") {
      life.push_back({at, Kind::Born, age, level});
    } else if (kind == "death") {
      // A pet saved dead dies once more at every start: the same death.
      if (!dead_) life.push_back({at, Kind::Died, age, level});
      dead_ = true;
      return;
    } else if (level > highest_) {
      life.push_back({at, Kind::Level, age, level});
    }
    if (kind == "rebirth") dead_ = false;
    highest_ = kind == "rebirth" ? level : std::max(highest_, level);
  }

  const Calendar& calendar_;
  ReportData& out_;
  std::int64_t last_ = 0;  // the time of the row before, once seen_
  bool seen_ = false;
  int highest_ = 0;
  bool dead_ = false;
};

}  // namespace

bool saneRow(std::int64_t atMs, std::optional<std::int64_t> answerMs, std::int64_t nowMs) {
  const std::int64_t latest = std::min(nowMs, LatestRowMs - DayMs) + DayMs;
  if (atMs < EarliestRowMs || atMs > latest) return false;
  return !answerMs || (*answerMs >= 0 && *answerMs <= DayMs);
}

std::string readReportData(sqlite3* db, const Calendar& calendar, std::int64_t nowMs,
                           ReportData& out) {
  int code = SQLITE_OK;
  Statement s = prepare(db, SelectRows, code);
  if (code != SQLITE_OK) return errorText(db, code);
  Reader reader(calendar, out);
  while ((code = sqlite3_step(s.get())) == SQLITE_ROW) reader.row(s.get(), nowMs);
  return code == SQLITE_DONE ? "" : errorText(db, code);
}

std::optional<double> medianSeconds(const FactStats& stats) {
  std::vector<std::int64_t> ms = stats.answerMs;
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
