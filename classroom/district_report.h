#pragma once
#include <string>

#include "report/district_data.h"
#include "report/report.h"

namespace classroom {

class Pg;

// Reads the district's figures from its own server alone, in one snapshot: each school's classes
// with this week's and the week before's practice, the facts known by heart at each week's end
// (the rule of the child's page, applied to each pupil's answers), and the district's hardest
// facts of the two weeks. Empty on success, otherwise why not, in one line.
std::string readDistrict(Pg& pg, report::DistrictData& data);

// Connects to the district's server, reads it and writes its page to outPath. Empty on success,
// otherwise why not, in one line.
std::string writeDistrictReport(const std::string& connection, const std::string& outPath,
                                const report::ReportOptions& options);

}  // namespace classroom
