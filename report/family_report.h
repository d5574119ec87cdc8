#pragma once
#include <string>
#include <vector>

#include "report/report.h"

namespace report {

// One child of the family, as the family's page shows them.
struct FamilyChild {
  std::string name;
  std::string recordPath;
  int level = 0;  // the pet's growth level in the child's save
};

// The page of one child beside the family's page: "report.html" gives "report-<name>.html", the
// name's letters and digits, "-" and every non-ASCII byte kept and every other byte written as
// "_" and its two hex digits, so that no name makes a path or a name another name would make.
std::string childPagePath(const std::string& familyPagePath, const std::string& name);

// The pages of these children, in their order: each at childPagePath, except where it
// would be the file of a child before it (two children of one name, or names that differ only in
// the case of their ASCII letters, one file on a disk that ignores case): the later page then has
// ".2" (or the next number free) before ".html", which no name's page has, since a name's "." is
// written "_2E". No child's page is written over another's.
std::vector<std::string> childPagePaths(const std::string& familyPagePath,
                                        const std::vector<FamilyChild>& children);

// Writes each child's own page (the report of their record) at childPagePaths and then the family's
// page at outPath: each child's summary side by side (name, answers and the share right, practice
// of the last seven days, the pet's level) with a link to their page. Empty on success, otherwise
// why a page could not be written.
std::string writeFamilyReport(const std::vector<FamilyChild>& children, const std::string& outPath,
                              const ReportOptions& options);

}  // namespace report
