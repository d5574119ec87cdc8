#pragma once
#include <cstdint>
#include <string>

namespace class_testing {

// The class as a teacher's report reads it from a server (a libpq connection string): each pupil
// with the rows read for it, "role=rows" in the report's order joined by ",", or "<why>" when the
// reading failed.
std::string classAsRead(const std::string& conninfo);

// How many of the class's rows the report finds with an impossible time, or -1 when the reading
// failed.
std::int64_t impossibleTimesRead(const std::string& conninfo);

}  // namespace class_testing
