#pragma once
#include <cstdint>
#include <string>

namespace testing_support {

// A small record whose report a person can work out by hand, written through the record itself.
// All of it falls on the day of base (UTC), within an hour after it:
//   7 × 8 asked 9 times, 4 right, times 5.2 6.1 7.0 4.8 6.5 9.9 3.0 6.1 8.0 s: median 6.1 s
//   3 × 4 asked 3 times, all right, times 2.0 2.4 1.8 s: median 2.0 s
//   6 × 7 asked 2 times, none right, times 4.0 6.0 s: median 5.0 s
//   9 − 4 asked 4 times, 1 right, times 3.0 5.0 4.0 8.0 s: median 4.5 s
//   56 ÷ 8 asked 2 times, 1 right, times 3.0 4.0 s: median 3.5 s
//   two answers before any operation was chosen (both right, no fact)
// 22 answers, 11 right. 9 × 9 is never asked. The pet reaches level 2, dies and hatches again.
void writeFixedRecord(const std::string& path, std::int64_t baseMs);

}  // namespace testing_support
