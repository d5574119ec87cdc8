#pragma once
#include <cstdint>
#include <string>

namespace testing_support {

// A record of four sittings over two weeks, written through the record itself from a table of
// plays with a fixed clock, whose report a person can work out by hand. Today is the day of
// todayMs (UTC), 2024-05-14 in the tests:
//   2024-05-06 10:00:00-10:01:10  × 7 8 RRRRWWWWWW at 5 s, × 3 4 ten right at 2 s   (level 2)
//   2024-05-13 16:00:00-16:01:13  × 7 8 RRRRWRRRRW at 4 s, × 3 4 ten right at 1.5 s,
//                                 − 9 4 RWRWRW at 3 s                    (level 2, then 3)
//   2024-05-13 16:30:00-16:30:12  + 2 3 six right at 1 s; then three presses that are no
//                                 practice: an empty box, no problem on view, after the phrase
//   2024-05-14 09:00:00-09:01:00  × 6 7 WW at 7 s; an Enter without an operation; the pet dies,
//                                 an answer while dead (the fortune board's clock runs), the egg
//                                 hatches
// 54 practice answers, 41 right (76 %), 5 other presses.
void writePlayedRecord(const std::string& path, std::int64_t todayMs);

}  // namespace testing_support
