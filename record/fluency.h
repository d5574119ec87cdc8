#pragma once
#include <array>
#include <cstdint>

#include "record/report_data.h"

namespace record {

// How well a fact is known, from its latest answers: known by heart (すらすら) when its last two
// answers were right and each came within FluentMs, right (せいかい) when its last answer was
// right but not so, practising (れんしゅうちゅう) otherwise, and not yet (まだ) when never asked.
enum class Fluency { NotYet, Practising, Right, Fluent };

// An answer right in this time or less came without counting.
inline constexpr std::int32_t FluentMs = 3000;

// Follows practice answers in order and keeps each grid fact's last two; facts no grid holds are
// passed over.
class FluencyTracker {
 public:
  void add(const Practice& p);
  Fluency of(int op, int first, int second) const;
  // The facts of the operation's grid that are known by heart, and how many the grid holds.
  int fluentCount(int op) const;
  static int factCount(int op);

 private:
  struct Latest {
    std::int8_t count = 0;  // answers seen, at most two
    bool lastRight = false;
    bool beforeRight = false;
    std::int32_t lastMs = -1;
    std::int32_t beforeMs = -1;
  };
  static constexpr int MaxFirst = 81;
  static constexpr int MaxSecond = 9;
  static int indexOf(int op, int first, int second);
  std::array<Latest, 4 * (MaxFirst + 1) * (MaxSecond + 1)> latest_{};
};

}  // namespace record
