#include "record/report_data.h"

#include <sqlite3.h>

#include <algorithm>
#include <string_view>

#include "record/db.h"
#include "record/facts.h"

namespace record {

namespace {

std::string selectRows(int version) {
  return std::string(
             "SELECT at_ms, kind, operation, first, second, right, answer_ms, level, age,"
             " in_phrase, typed, ") +
         shownColumn(version) + " FROM entries ORDER BY id";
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
    const int level = sqlite3_column_int(s, 7);
    const std::int64_t dayNumber = calendar_.dayOf(at);
    DayStats& day = dayAt(dayNumber);
    Sitting& sitting = sittingAt(at, level);
    if (seen_ && at >= last_ && at - last_ <= PauseMs) {
      day.playedMs += at - last_;
      sitting.playedMs += at - last_;
    }
    last_ = at;
    seen_ = true;
    sitting.toMs = at;
    sitting.levelAfter = level;
    if (kind == "answer") answer(s, dayNumber, day, sitting, took);
    if (kind == "start") ++sitting.phrases;
    lifeMark(at, kind, level, sqlite3_column_int(s, 8));
    rule_.follow(kind);
  }

 private:
  // Rows come in order of time: the day of the row before is looked up again only when it changes.
  DayStats& dayAt(std::int64_t dayNumber) {
    if (!lastDay_ || lastDayNumber_ != dayNumber) {
      lastDay_ = &out_.days[dayNumber];
      lastDayNumber_ = dayNumber;
    }
    return *lastDay_;
  }

  // The sitting a row at this time belongs to: the last one, unless a long pause or a clock set
  // back lies between.
  Sitting& sittingAt(std::int64_t at, int level) {
    auto& all = out_.sittings;
    if (all.empty() || at < all.back().toMs || at - all.back().toMs > SittingGapMs) {
      all.push_back({at, at, 0, 0, 0u, 0, 0, level, level});
    }
    return all.back();
  }

  bool isPractice(sqlite3_stmt* s, int op) const {
    return rule_.practice(op, sqlite3_column_int(s, 9) == 1, sqlite3_column_int(s, 11) == 1,
                          textAt(s, 10));
  }

  void answer(sqlite3_stmt* s, std::int64_t dayNumber, DayStats& day, Sitting& sitting,
              std::optional<std::int64_t> took) {
    const int op = operationIndex(textAt(s, 2));
    if (!isPractice(s, op)) {
      ++out_.otherPresses;
      return;
    }
    const bool right = sqlite3_column_int(s, 5) == 1;
    ++out_.answers;
    ++day.answers;
    ++sitting.answers;
    sitting.operations |= 1u << op;
    if (right) {
      ++out_.right;
      ++day.right;
      ++sitting.right;
    }
    // A fact's operands are the game's small numbers; others are kept as no fact of any grid.
    const auto small = [](int v) {
      return static_cast<std::int16_t>(v >= -32768 && v <= 32767 ? v : 0);
    };
    out_.practice.push_back({static_cast<std::int32_t>(dayNumber),
                             static_cast<std::int32_t>(took.value_or(-1)),
                             small(sqlite3_column_int(s, 3)), small(sqlite3_column_int(s, 4)),
                             static_cast<std::int8_t>(op), right});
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
      if (!rule_.dead()) life.push_back({at, Kind::Died, age, level});
      return;
    } else if (level > highest_) {
      life.push_back({at, Kind::Level, age, level});
    }
    highest_ = kind == "rebirth" ? level : std::max(highest_, level);
  }

  const Calendar& calendar_;
  ReportData& out_;
  std::int64_t last_ = 0;  // the time of the row before, once seen_
  bool seen_ = false;
  int highest_ = 0;
  PracticeRule rule_;
  DayStats* lastDay_ = nullptr;  // the day of lastDayNumber_; a map's entries stay where they are
  std::int64_t lastDayNumber_ = 0;
};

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
  Reader reader(calendar, out);
  while ((code = sqlite3_step(s.get())) == SQLITE_ROW) reader.row(s.get(), nowMs);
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
