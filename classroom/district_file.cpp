#include "classroom/district_file.h"

#include <sstream>

#include "classroom/class_conf.h"
#include "core/text_file.h"

namespace classroom {

DistrictFile parseDistrictFile(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  DistrictFile file;
  for (int number = 1; std::getline(lines, line); ++number) {
    line = trimmed(line);
    if (line.empty() || line.front() == '#') continue;
    const std::string at = "line " + std::to_string(number);
    const auto equals = line.find('=');
    const std::string name = equals == std::string::npos ? "" : trimmed(line.substr(0, equals));
    const std::string server = equals == std::string::npos ? "" : trimmed(line.substr(equals + 1));
    if (name.empty() || server.empty()) {
      return {{}, at + " is not \"NAME = <connection string>\""};
    }
    for (const DistrictSchool& s : file.schools) {
      if (s.name == name) return {{}, at + " names a school a second time"};
    }
    if (std::string why = connectionRefusal(server, "the district's file"); !why.empty()) {
      return {{}, at + ": " + why};
    }
    file.schools.push_back({name, server});
  }
  if (file.schools.empty()) file.problem = "it names no school";
  return file;
}

DistrictFile readDistrictFile(const std::string& path) {
  const core::FileText file = core::readTextFile(path, core::SmallFileLimit, false);
  if (!file.text) return {{}, unreadReason(path, file.error)};
  return parseDistrictFile(*file.text);
}

}  // namespace classroom
