#include "record/report.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "record/db.h"
#include "record/report_data.h"
#include "record/report_page.h"

namespace record {

namespace {

// Read only, so that making a report never changes the record or moves a damaged one.
std::string readRecord(const std::string& path, const Calendar& calendar, ReportData& data) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return "";
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  Db db(raw);
  if (code != SQLITE_OK) return errorText(raw, code);
  return readReportData(raw, calendar, data);
}

}  // namespace

std::string writeReport(const std::string& recordPath, const std::string& outPath,
                        const ReportOptions& options) {
  const Calendar calendar{options.utc};
  ReportData data;
  if (std::string why = readRecord(recordPath, calendar, data); !why.empty()) {
    return recordPath + ": " + why;
  }
  const std::string page = reportPage(data, calendar, options.nowMs);
  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  out << page;
  out.close();
  if (!out) return outPath + ": the page could not be written";
  return "";
}

}  // namespace record
