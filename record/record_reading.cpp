#include "record/record_reading.h"

#include <sqlite3.h>

#include <chrono>

#include "core/file_modes.h"
#include "record/db.h"
#include "record/record_file.h"

namespace record {

namespace {

constexpr std::int64_t LongestReadMs = 5000;

struct Deadline {
  std::chrono::steady_clock::time_point at;
  bool passed = false;
};

// Stops a read that runs past its time: a record of this game is read in well under a second.
int stopWhenLate(void* deadline) {
  auto& d = *static_cast<Deadline*>(deadline);
  d.passed = d.passed || std::chrono::steady_clock::now() > d.at;
  return d.passed ? 1 : 0;
}

}  // namespace

// A record in a folder that cannot be written, whose journal index cannot be made there, is read
// as a file on a disk that cannot change.
std::string readRecordWith(const std::string& path,
                           const std::function<std::string(sqlite3* db, int version)>& read) {
  const core::FileKind kind = core::fileKind(path);
  if (kind == core::FileKind::Absent) return "";
  if (kind == core::FileKind::Other) return "it is not a plain file";
  Db db;
  int code = SQLITE_OK;
  for (const char* how : {"?mode=ro", "?mode=ro&immutable=1"}) {
    // One thread reads: the connection's own lock around every call is not needed.
    code = openAsData(fileUri(path) + how,
                      SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, db);
    if (code == SQLITE_OK) code = exec(db.get(), "SELECT count(*) FROM sqlite_schema");
    const int primary = code & 0xff;
    if (primary != SQLITE_READONLY && primary != SQLITE_CANTOPEN) break;
  }
  if (code != SQLITE_OK) return errorText(db.get(), code);
  Deadline deadline{std::chrono::steady_clock::now() + std::chrono::milliseconds(LongestReadMs)};
  sqlite3_progress_handler(db.get(), 10000, stopWhenLate, &deadline);
  int version = 0;
  if (std::string why = layoutProblem(db.get(), version); !why.empty()) return why;
  std::string why = read(db.get(), version);
  if (deadline.passed) return "reading it took longer than 5 seconds; it is not read";
  return why;
}

}  // namespace record
