/*
 * Joins the reading of a learning record, the making of its page and the writing of the file.
 * writeReport goes through writeChildReport, which fills a ReportData with readRecord and hands
 * the finished text to writePageFile. A non-empty string means failure, and a failed reading
 * leaves outPath untouched.
 */
#include "report/report.h"

#include "record/record_reading.h"
#include "record/report_data.h"
#include "report/page_file.h"
#include "report/report_page.h"

namespace report {
using record::Calendar;
using record::ReportData;
using record::readRecordWith;
using record::readReportData;

std::string readRecord(const std::string& path, const Calendar& calendar, std::int64_t nowMs,
                       ReportData& data) {
  // data is captured by reference, so readReportData fills the caller's object directly.
  return readRecordWith(path, [&](sqlite3* db, int version) {
    return readReportData(db, version, calendar, nowMs, data);
  });
}

std::string writeReport(const std::string& recordPath, const std::string& outPath,
                        const ReportOptions& options) {
  return writeChildReport(recordPath, outPath, options, "", "");
}

std::string writeChildReport(const std::string& recordPath, const std::string& outPath,
                             const ReportOptions& options, const std::string& name,
                             const std::string& familyLink) {
  const Calendar calendar{options.utc};
  ReportData data;
  if (std::string why = readRecord(recordPath, calendar, options.nowMs, data); !why.empty()) {
    return recordPath + ": " + why;
  }
  return writePageFile(outPath, reportPage(data, calendar, options.nowMs, name, familyLink));
}

}  // namespace report
