#pragma once
#include <string>

namespace class_testing {

// The class as a teacher's report reads it from a server (a libpq connection string): each pupil
// with the rows read for it, "role=rows" in the report's order joined by ",", or "<why>" when the
// reading failed. The class is `group`, or the teacher's only one.
std::string classAsRead(const std::string& conninfo, const std::string& group = "");

}  // namespace class_testing
