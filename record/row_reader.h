#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "record/report_data.h"

namespace record {

// One row of a learning record as the report reads it, wherever the record is kept: the
// player's SQLite file or the class server. Its texts belong to whoever read the row and last
// until the next row.
struct RecordRow {
  std::int64_t atMs = 0;
  std::string_view kind;
  std::string_view operation;  // the sign as the game keeps it; empty for none
  int first = 0;
  int second = 0;
  bool right = false;
  std::optional<std::int64_t> answerMs;
  int level = 0;
  int age = 0;
  bool inPhrase = false;
  std::string_view typed;
  bool shown = false;
};

// Follows the rows of one record in order, keeping what the page needs in the report's data.
class RowReader {
 public:
  RowReader(const Calendar& calendar, std::int64_t nowMs, ReportData& out)
      : calendar_(calendar), nowMs_(nowMs), out_(out) {}
  void row(const RecordRow& r);

 private:
  DayStats& dayAt(std::int64_t dayNumber);
  Sitting& sittingAt(std::int64_t at, int level);
  void answer(const RecordRow& r, std::int64_t dayNumber, DayStats& day, Sitting& sitting);
  void lifeMark(std::int64_t at, std::string_view kind, int level, int age);

  const Calendar& calendar_;
  std::int64_t nowMs_;
  ReportData& out_;
  std::int64_t last_ = 0;  // the time of the row before, once seen_
  bool seen_ = false;
  int highest_ = 0;
  PracticeRule rule_;
  DayStats* lastDay_ = nullptr;  // the day of lastDayNumber_; a map's entries stay where they are
  std::int64_t lastDayNumber_ = 0;
};

}  // namespace record
