#pragma once
#include <functional>
#include <string>

struct sqlite3;

namespace record {

// Opens the record read only, as data, so that reading it never changes it or moves a damaged
// one; checks that it is a record of this version or an earlier one and hands the connection and
// the version to read. A missing record is read as one that holds nothing (read is not called).
// A read that runs past five seconds is stopped. Empty on success, otherwise why it failed.
std::string readRecordWith(const std::string& path,
                           const std::function<std::string(sqlite3* db, int version)>& read);

}  // namespace record
