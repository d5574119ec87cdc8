#pragma once
#include <cstdint>
#include <string>

namespace record {
struct Calendar;
}  // namespace record

namespace report {

struct DistrictData;

// The district's page: a row for each school and class with this week's practice and the week
// before's (pupils who practised, answers, share right, facts known by heart), and the facts the
// district finds hardest. Styles inline, nothing fetched from elsewhere; every name escaped.
std::string districtPage(const DistrictData& data, const record::Calendar& calendar,
                         std::int64_t nowMs);

}  // namespace report
