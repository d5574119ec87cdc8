#pragma once
#include <cstdint>
#include <string>

#include "report/class_data.h"

namespace class_testing {

// The class as a teacher's report reads it from a server (a libpq connection string): each pupil
// with the rows read for it, "role=rows" in the report's order joined by ",", or "<why>" when the
// reading failed. The class is `group`, or the teacher's only one.
std::string classAsRead(const std::string& conninfo, const std::string& group = "");

// The class's figures as a teacher's report reads them over the weeks given, or empty with why on
// `why`.
report::ClassData classDataRead(const std::string& conninfo, const report::ClassWeeks& weeks,
                                std::string& why);

// How many of the class's rows the report finds with an impossible time, or -1 when the reading
// failed.
std::int64_t impossibleTimesRead(const std::string& conninfo);

}  // namespace class_testing
