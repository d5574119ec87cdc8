// Writes learning records for the tests that run the real program and for measuring the report:
//   morupo_record_tool fixed FILE BASE_MS   the small record of support/fixed_record.h
//   morupo_record_tool year FILE END_MS     a year of daily play, about 200 000 answers
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/fixed_record.h"
#include "support/year_record.h"

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s fixed|year FILE TIME_MS\n", argv[0]);
    return 2;
  }
  const std::string what = argv[1];
  const std::int64_t ms = std::strtoll(argv[3], nullptr, 10);
  if (what == "fixed") {
    testing_support::writeFixedRecord(argv[2], ms);
  } else if (what == "year") {
    std::printf("%d answers\n", testing_support::writeYearRecord(argv[2], ms));
  } else {
    std::fprintf(stderr, "unknown record: %s\n", argv[1]);
    return 2;
  }
  return 0;
}
