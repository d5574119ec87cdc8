#pragma once
#include <string>
#include <string_view>

#include "report/report.h"

namespace report {

// Writes every answer of the learning record to outPath as a table for spreadsheet programs:
// UTF-8, comma-separated, the first line CsvFirstLine (page_file.h), one line per answer in the
// record's order with its time in UTC and as the day and time of day of the report's calendar,
// what the record kept of it, and whether the report counts it as practice. A missing record gives
// the first line alone. Empty on success, otherwise why the table could not be written.
std::string writeAnswersCsv(const std::string& recordPath, const std::string& outPath,
                            const ReportOptions& options);

// One field as the table writes it: quoted where it holds a comma, a quote or a line end, and a
// text that a spreadsheet would take for a formula (it begins with = + - @, a tab or a carriage
// return and is no plain number) begins with an apostrophe, so that it shows as the text it is.
std::string csvField(std::string_view text);

}  // namespace report
