#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace record {
struct ReportData;
struct Calendar;
}  // namespace record

namespace report {

// The whole page: styles inline, pictures as inline SVG, nothing fetched from elsewhere. Whose
// record it is, when given, stands in the title (a pupil of a class, a child of a family); the
// family's page, when given, is linked at the top (a link as written beside the page).
std::string reportPage(const record::ReportData& data, const record::Calendar& calendar,
                       std::int64_t nowMs, std::string_view whose = {},
                       std::string_view familyLink = {});

}  // namespace report
