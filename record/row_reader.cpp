#include "record/row_reader.h"

#include <algorithm>

#include "record/facts.h"

namespace record {

void RowReader::row(const RecordRow& r) {
  if (!saneRow(r.atMs, r.answerMs, nowMs_)) {
    ++out_.skipped;
    return;
  }
  const std::int64_t at = r.atMs;
  const std::int64_t dayNumber = calendar_.dayOf(at);
  DayStats& day = dayAt(dayNumber);
  Sitting& sitting = sittingAt(at, r.level);
  if (seen_ && at >= last_ && at - last_ <= PauseMs) {
    day.playedMs += at - last_;
    sitting.playedMs += at - last_;
  }
  last_ = at;
  seen_ = true;
  sitting.toMs = at;
  sitting.levelAfter = r.level;
  if (r.kind == "answer") answer(r, dayNumber, day, sitting);
  if (r.kind == "start") ++sitting.phrases;
  if (r.kind == "death" && !rule_.dead()) ++sitting.deaths;
  lifeMark(at, r.kind, r.level, r.age);
  rule_.follow(r.kind);
}

// Rows come in order of time: the day of the row before is looked up again only when it changes.
DayStats& RowReader::dayAt(std::int64_t dayNumber) {
  if (!lastDay_ || lastDayNumber_ != dayNumber) {
    lastDay_ = &out_.days[dayNumber];
    lastDayNumber_ = dayNumber;
  }
  return *lastDay_;
}

// The sitting a row at this time belongs to: the last one, unless a long pause or a clock set
// back lies between.
Sitting& RowReader::sittingAt(std::int64_t at, int level) {
  auto& all = out_.sittings;
  if (all.empty() || at < all.back().toMs || at - all.back().toMs > SittingGapMs) {
    all.push_back({at, at, 0, 0, 0u, 0, 0, level, level, 0});
  }
  return all.back();
}

void RowReader::answer(const RecordRow& r, std::int64_t dayNumber, DayStats& day,
                       Sitting& sitting) {
  const int op = operationIndex(r.operation);
  if (!rule_.practice(op, r.inPhrase, r.shown, r.typed)) {
    ++out_.otherPresses;
    return;
  }
  ++out_.answers;
  ++day.answers;
  ++sitting.answers;
  sitting.operations |= 1u << op;
  if (r.right) {
    ++out_.right;
    ++day.right;
    ++sitting.right;
  }
  // A fact's operands are the game's small numbers; others are kept as no fact of any grid.
  const auto small = [](int v) {
    return static_cast<std::int16_t>(v >= -32768 && v <= 32767 ? v : 0);
  };
  out_.practice.push_back({static_cast<std::int32_t>(dayNumber),
                           static_cast<std::int32_t>(r.answerMs.value_or(-1)), small(r.first),
                           small(r.second), static_cast<std::int8_t>(op), r.right});
}

void RowReader::lifeMark(std::int64_t at, std::string_view kind, int level, int age) {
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

}  // namespace record
