#pragma once
#include <string>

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

}  // namespace classroom
