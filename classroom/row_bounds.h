#pragma once
#include <cstdint>

#include "classroom/local_rows.h"

namespace classroom {

// What a row of the game can hold, worked out from the game itself: the server's checks refuse
// anything else, and the sync leaves such a row at home so that the rows after it still go.
namespace bounds {
// Any clock, however wrong: from 1970 up to 2200-01-01 (UTC), never relative to now.
inline constexpr std::int64_t EarliestAtMs = 0;
inline constexpr std::int64_t EndAtMs = 7'258'118'400'000;
// The buttons draw dividends up to 81 and every other operand up to 9; 0 before the first problem.
// A sign refused for hunger keeps the sign before it with the wider bound: 81 × 9 at most.
inline constexpr int MostFirst = 81;
inline constexpr int MostSecond = 9;
inline constexpr int MostExpected = 729;
// The answer box takes at most this many characters, as its text field does.
inline constexpr int MostTypedChars = 32'767;
// A monotonic clock's milliseconds from the problem shown to Enter: under a hundred years.
inline constexpr std::int64_t EndAnswerMs = 3'155'760'000'000;
// The pet's age is a 16-bit number of the save file; the growth level is 0 to 7 whatever the
// thresholds a parent sets.
inline constexpr int LeastAge = -32'768;
inline constexpr int MostAge = 32'767;
inline constexpr int MostLevel = 7;
}  // namespace bounds

// Whether the server's checks take the row (its text columns already valid UTF-8).
bool withinBounds(const LocalRow& row);

}  // namespace classroom
