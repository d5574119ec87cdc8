#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "report/class_data.h"

namespace report {

// A class's practice in one week, as the district sees it: no pupil is named, only counted.
struct DistrictWeek {
  int pupils = 0;   // pupils who answered in the week
  int answers = 0;  // practice answers
  int right = 0;
  // Facts known by heart (すらすら) at the week's end, added over the class's pupils.
  int fluent = 0;
};

// The name the district's page gives the pupils of a school who are in no class.
inline constexpr const char* NoClass = "morupo_pupil";

struct DistrictClass {
  std::string school;  // as the district's file names it
  std::string group;   // the class's group role at the school; empty for a school with no rows
  DistrictWeek thisWeek;
  DistrictWeek weekBefore;
};

struct DistrictData {
  ClassWeeks weeks;
  std::vector<DistrictClass> classes;  // by school, then class
  std::vector<ClassFact> hardest;      // of the whole district, the hardest first
  std::int64_t answers = 0;            // every answer the district's server holds
};

}  // namespace report
