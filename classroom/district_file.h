#pragma once
#include <string>
#include <vector>

namespace classroom {

// A school of the district: the name the district's page shows, and the libpq connection string
// of its server as the district's server reaches it (as the role morupo_district).
struct DistrictSchool {
  std::string name;
  std::string server;
};

// The district's list of its schools: a line "NAME = <connection string>" each, with comments
// (#) and blank lines. Empty with why in `problem` when a line is not of that form, a name comes
// twice, or a connection string is not valid or holds a secret (a password is never kept in the
// file, nor said back).
struct DistrictFile {
  std::vector<DistrictSchool> schools;
  std::string problem;
};
DistrictFile parseDistrictFile(const std::string& text);
DistrictFile readDistrictFile(const std::string& path);

}  // namespace classroom
