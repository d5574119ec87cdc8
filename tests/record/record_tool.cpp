// Writes learning records for the tests that run the real program and for measuring the report:
//   morupo_record_tool fixed FILE BASE_MS   the small record of support/fixed_record.h
//   morupo_record_tool plays FILE TODAY_MS  the four sittings of support/played_record.h
//   morupo_record_tool year FILE END_MS     a year of daily play, about 200 000 answers
//   morupo_record_tool years N FILE END_MS  N years of it
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/fixed_record.h"
#include "support/played_record.h"
#include "support/year_record.h"

int main(int argc, char* argv[]) {
  if (argc == 5 && std::string(argv[1]) == "years") {
    const int years = std::atoi(argv[2]);
    std::printf("%d answers\n", testing_support::writeYearRecord(
                                    argv[3], std::strtoll(argv[4], nullptr, 10), years));
    return 0;
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s fixed|plays|year FILE TIME_MS, or years N FILE TIME_MS\n",
                 argv[0]);
    return 2;
  }
  const std::string what = argv[1];
  const std::int64_t ms = std::strtoll(argv[3], nullptr, 10);
  if (what == "fixed") {
    testing_support::writeFixedRecord(argv[2], ms);
  } else if (what == "plays") {
    testing_support::writePlayedRecord(argv[2], ms);
  } else if (what == "year") {
    std::printf("%d answers\n", testing_support::writeYearRecord(argv[2], ms));
  } else {
    std::fprintf(stderr, "unknown record: %s\n", argv[1]);
    return 2;
  }
  return 0;
}
