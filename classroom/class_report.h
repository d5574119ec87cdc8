#pragma once
#include <string>
#include <vector>

#include "record/report.h"


namespace classroom {

// Why the class report must not be written to outPath (as record::refusedPageFile says) or its pupils'
// folder used: a link, or something that is not a folder. Empty when both may be written.
std::string refusedClassReport(const std::string& outPath, const std::vector<std::string>& kept);

// Connects to the class server as the connected role, reads the class and writes its page to
// outPath and each pupil's learning report into the pupils' folder. Empty on success, otherwise
// why not, in one line; the class page is written last, so a failure leaves an earlier one whole.
std::string writeClassReport(const std::string& connection, const std::string& outPath,
                             const record::ReportOptions& options);

}  // namespace classroom
