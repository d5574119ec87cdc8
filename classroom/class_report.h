#pragma once
#include <iosfwd>
#include <string>

#include "classroom/report_source.h"
#include "report/class_data.h"
#include "report/report.h"

namespace record {
struct Calendar;
}  // namespace record

namespace classroom {

// Connects to the class server as the connected role, reads the class (`group`, or the teacher's
// only class when empty) and writes its page to
// outPath and each pupil's learning report into the pupils' folder. Empty on success, otherwise
// why not, in one line; the class page is written last, so a failure leaves an earlier one whole.
std::string writeClassReport(const std::string& connection, const std::string& outPath,
                             const report::ReportOptions& options, const std::string& group = "");

// The weeks of a page made at nowMs: this week from its Monday, and the week before.
report::ClassWeeks weeksOf(const record::Calendar& calendar, std::int64_t nowMs);

// The same from the standby that class.conf names when it keeps the bound (report_source.h), else
// from the school's server, saying on `err` in one line why. A reading that the standby stops is
// run again on the school's server; the class page is written last, after the pupils' pages, so it
// is never the standby's half.
std::string writeClassReport(const ReportServers& servers, const std::string& outPath,
                             const report::ReportOptions& options, const std::string& group,
                             std::ostream& err);

}  // namespace classroom
