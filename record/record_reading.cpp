#include "record/record_reading.h"

#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <vector>

#include "core/file_modes.h"
#include "record/db.h"
#include "record/private_copy.h"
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

// Whether the file's header says it keeps the rollback journal (its format bytes 1, 1) rather
// than WAL (2, 2).
bool keepsRollbackJournal(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char header[20] = {};
  return in.read(header, sizeof header) && header[18] == 1 && header[19] == 1;
}

// How the record is opened so that its folder is left as it was found. With a journal beside it,
// a private copy of it and its journals is read, which SQLite may roll in and index there. Without
// one, a file that keeps the rollback journal is read with SQLite's locks, which make no file and
// let a commit of the game wait for the read; any other is read as a file on a disk that cannot
// change (a reader of a WAL file would make a WAL and its index beside it), and so is a file in a
// folder that cannot be written, where SQLite cannot make even its locks' files.
std::vector<std::string> waysToOpen(const std::string& path) {
  bool journalNamed = false;
  for (const char* suffix : JournalSuffixes) {
    journalNamed = journalNamed || core::fileKind(path + suffix) != core::FileKind::Absent;
  }
  if (journalNamed || !keepsRollbackJournal(path)) return {fileUri(path) + "?mode=ro&immutable=1"};
  return {fileUri(path) + "?mode=ro", fileUri(path) + "?mode=ro&immutable=1"};
}

}  // namespace

std::string readRecordWith(const std::string& path,
                           const std::function<std::string(sqlite3* db, int version)>& read) {
  const core::FileKind kind = core::fileKind(path);
  if (kind == core::FileKind::Absent) return "";
  if (kind == core::FileKind::Other) return "it is not a plain file";
  std::optional<PrivateCopy> copy;
  std::vector<std::string> ways;
  if (const std::vector<std::string> journals = plainJournalsOf(path); !journals.empty()) {
    copy.emplace(path, journals);
    if (copy->path().empty()) return copy->reason();
    ways = {fileUri(copy->path())};
  } else {
    ways = waysToOpen(path);
  }
  Db db;
  int code = SQLITE_OK;
  for (const std::string& way : ways) {
    // One thread reads: the connection's own lock around every call is not needed.
    const int flags = copy ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    code = openAsData(way, flags | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, db);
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
