/*
 * Grades arithmetic facts from a stream of answers. add shifts each answer into a two-deep history
 * per fact, of grades a fact from that history, and the counts walk an operation's grid. Answers
 * must arrive in time order, as the latest added counts as the newest.
 */
#include "record/fluency.h"

#include "record/facts.h"

namespace record {

namespace {

// A negative time, such as the -1 of an unused slot, is not quick.
bool quick(std::int32_t ms) { return ms >= 0 && ms <= FluentMs; }

}  // namespace

int FluencyTracker::indexOf(int op, int first, int second) {
  if (op < 0 || op > 3 || first < 0 || first > MaxFirst || second < 0 || second > MaxSecond) {
    return -1;
  }
  // For operation 2, 7 and 8 give (2 * 82 + 7) * 10 + 8 = 1718.
  return (op * (MaxFirst + 1) + first) * (MaxSecond + 1) + second;
}

void FluencyTracker::add(const Practice& p) {
  const int i = indexOf(p.op, p.first, p.second);
  if (i < 0) return;
  Latest& l = latest_[static_cast<std::size_t>(i)];
  l.beforeRight = l.lastRight;
  l.beforeMs = l.lastMs;
  l.lastRight = p.right;
  l.lastMs = p.answerMs;
  if (l.count < 2) ++l.count;
}

Fluency FluencyTracker::of(int op, int first, int second) const {
  const int i = indexOf(op, first, second);
  if (i < 0) return Fluency::NotYet;
  const Latest& l = latest_[static_cast<std::size_t>(i)];
  if (l.count == 0) return Fluency::NotYet;
  if (!l.lastRight) return Fluency::Practising;
  const bool twice = l.beforeRight && quick(l.beforeMs);  // false before a second answer
  return twice && quick(l.lastMs) ? Fluency::Fluent : Fluency::Right;
}

int FluencyTracker::fluentCount(int op) const {
  // Unlike in of, op is not checked here: it must be 0 to 3.
  const GridOperation& o = gridOperations()[static_cast<std::size_t>(op)];
  int n = 0;
  for (int r = o.rowFrom; r <= o.rowTo; ++r) {
    for (int c = o.columnFrom; c <= o.columnTo; ++c) {
      // Division's row 7, column 8 is looked up as 56 and 7.
      const Fact f = o.factAt(r, c);
      if (f.exists() && of(op, f.first, f.second) == Fluency::Fluent) ++n;
    }
  }
  return n;
}

int FluencyTracker::factCount(int op) {
  const GridOperation& o = gridOperations()[static_cast<std::size_t>(op)];
  int n = 0;
  for (int r = o.rowFrom; r <= o.rowTo; ++r) {
    for (int c = o.columnFrom; c <= o.columnTo; ++c) n += o.factAt(r, c).exists() ? 1 : 0;
  }
  return n;
}

}  // namespace record
