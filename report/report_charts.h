#pragma once
#include <cstdint>
#include <string>

namespace record {
struct ReportData;
struct Calendar;
}  // namespace record

namespace report {

inline constexpr int ChartDays = 30;

// Answers and right answers per day, and minutes played per day, over the 30 days up to today.
std::string dailyChartsHtml(const record::ReportData& data, std::int64_t today);
// Births, deaths and the growth levels reached, on a line through time and as a list, with the
// deaths and hatchings counted week by week.
std::string lifeLineHtml(const record::ReportData& data, const record::Calendar& calendar,
                         std::int64_t nowMs);

}  // namespace report
