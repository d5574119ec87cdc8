#pragma once
#include <cstdint>
#include <string>

namespace record {
struct ReportData;
}  // namespace record

namespace report {

struct Period;

// Is it getting better: for each operation the share right in the period against the one before,
// and a chart of the last 12 weeks, the share right as bars with the median time under each.
std::string progressHtml(const record::ReportData& data, const Period& period, std::int64_t today);

}  // namespace report
