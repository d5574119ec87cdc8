#pragma once
#include <cstdint>
#include <string>

namespace record {
struct Calendar;
struct ReportData;
}  // namespace record

namespace report {

struct ReportOptions {
  std::int64_t nowMs = 0;  // UTC; the last of the 30 days shown is the day of this moment
  bool utc = false;        // days in UTC instead of the machine's time zone
};

// Reads the whole learning record at path, as seen at nowMs, read only. A missing record holds
// nothing. Empty on success, otherwise why it could not be read.
std::string readRecord(const std::string& path, const record::Calendar& calendar,
                       std::int64_t nowMs, record::ReportData& data);

// Reads the learning record and writes the report to outPath as one self-contained HTML page.
// A missing record gives a page that says nothing has been kept yet. Returns empty on success,
// otherwise why the page could not be written.
std::string writeReport(const std::string& recordPath, const std::string& outPath,
                        const ReportOptions& options);
// The same of one child of a family: the child's name in the title, and a link back to the
// family's page (familyLink, as written beside the page).
std::string writeChildReport(const std::string& recordPath, const std::string& outPath,
                             const ReportOptions& options, const std::string& name,
                             const std::string& familyLink);

}  // namespace report
