#pragma once
#include <cstdint>

#include "record/sqlite_record.h"

namespace testing_support {

// A clock the test moves by hand: the record's rows are stamped base + now, the time an answer
// took is measured on now.
struct RecordClock {
  std::int64_t base = 1'715'677'200'000;  // 2024-05-14 09:00:00 UTC
  std::int64_t now = 0;
  void advance(std::int64_t ms) { now += ms; }
  record::Clock clock() {
    return {[this] { return base + now; }, [this] { return now; }};
  }
};

}  // namespace testing_support
