#pragma once
#include <cstdint>
#include <string>

namespace record {

struct ReportData;
struct Calendar;

// The whole page: styles inline, pictures as inline SVG, nothing fetched from elsewhere.
std::string reportPage(const ReportData& data, const Calendar& calendar, std::int64_t nowMs);

}  // namespace record
