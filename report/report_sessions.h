#pragma once
#include <string>

namespace record {
struct ReportData;
struct Calendar;
}  // namespace record

namespace report {

inline constexpr int SittingsShown = 15;

// How much: a table of the latest sittings, newest first, each with its date, its start and end,
// the minutes played, its phrases and operations, its practice answers and right ones, and the
// pet's growth level before and after it.
std::string sittingsHtml(const record::ReportData& data, const record::Calendar& calendar);

}  // namespace report
