#include "record/record_file.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace record {

namespace {

// Each step takes the file from the version before it to its own; later versions add rows here.
struct Migration {
  int version;
  const char* sql;
};
constexpr std::array<Migration, 1> Migrations{{
    {1,
     "CREATE TABLE entries("
     " id INTEGER PRIMARY KEY,"
     " at_ms INTEGER NOT NULL,"  // UTC, milliseconds since 1970
     " kind TEXT NOT NULL,"      // answer, start, phrase_end, death, rebirth, drink
     " operation TEXT, first INTEGER, second INTEGER, expected INTEGER, typed TEXT,"
     " right INTEGER, answer_ms INTEGER, in_phrase INTEGER,"  // answers only
     " age INTEGER NOT NULL, level INTEGER NOT NULL);"},
}};

bool ownerMadeReadOnly(const std::string& path) {
  struct stat s {};
  return ::stat(path.c_str(), &s) == 0 && (s.st_mode & S_IWUSR) == 0;
}

// 0 for a new file; -1 when the version table cannot be read.
int versionOf(sqlite3* db, int& code) {
  code =
      exec(db,
           "CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL);"
           "INSERT INTO schema_version SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM schema_version);");
  if (code != SQLITE_OK) return -1;
  Statement s = prepare(db, "SELECT max(version) FROM schema_version", code);
  if (code != SQLITE_OK) return -1;
  code = sqlite3_step(s.get());
  if (code != SQLITE_ROW) return -1;
  code = SQLITE_OK;
  return sqlite3_column_int(s.get(), 0);
}

int migrate(sqlite3* db, int from) {
  int code = exec(db, "BEGIN IMMEDIATE");
  for (const auto& m : Migrations) {
    if (code == SQLITE_OK && m.version > from) code = exec(db, m.sql);
  }
  if (code == SQLITE_OK) {
    const std::string set = "UPDATE schema_version SET version = " + std::to_string(SchemaVersion);
    code = exec(db, set.c_str());
  }
  if (code == SQLITE_OK) code = exec(db, "COMMIT");
  if (code != SQLITE_OK) exec(db, "ROLLBACK");
  return code;
}

// The connection, or the code and reason of the first step that failed.
Opened tryOpen(const std::string& path, int& code) {
  Opened out;
  sqlite3* raw = nullptr;
  code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  out.db.reset(raw);
  if (code == SQLITE_OK) {
    sqlite3_extended_result_codes(raw, 1);
    // No waiting for another copy of the game that holds the file: the write fails at once.
    sqlite3_busy_timeout(raw, 0);
    code = exec(raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
  }
  int version = 0;
  if (code == SQLITE_OK) version = versionOf(raw, code);
  if (code == SQLITE_OK && version > SchemaVersion) {
    out.reason =
        "it was written by a later version of the game (schema " + std::to_string(version) + ")";
    out.db.reset();
    return out;
  }
  if (code == SQLITE_OK && version < SchemaVersion) code = migrate(raw, version);
  if (code != SQLITE_OK) {
    out.reason = errorText(raw, code);
    out.db.reset();
  }
  return out;
}

std::string stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  gmtime_r(&now, &t);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &t);
  return text;
}

}  // namespace

std::string moveAside(const std::string& path) {
  std::error_code error;
  const std::string base = path + ".broken-" + stamp();
  std::string aside = base;
  for (int n = 2; std::filesystem::exists(aside, error) && n < 100; ++n) {
    aside = base + "-" + std::to_string(n);
  }
  if (std::filesystem::exists(aside, error)) return "";
  std::filesystem::rename(path, aside, error);
  if (error) return "";
  // The journal belongs to the damaged file and goes with it; the index is rebuilt from nothing.
  for (const char* part : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (std::filesystem::exists(path + part, ignored)) {
      std::filesystem::rename(path + part, aside + part, ignored);
    }
  }
  return aside;
}

Opened openRecordFile(const std::string& path) {
  if (ownerMadeReadOnly(path)) return {nullptr, "the file is read-only", ""};
  int code = SQLITE_OK;
  Opened out = tryOpen(path, code);
  if (out.db || !isDamage(code)) return out;
  out.db.reset();
  std::string aside = moveAside(path);
  if (aside.empty()) return {nullptr, out.reason + "; it could not be moved aside", ""};
  out = tryOpen(path, code);
  out.movedTo = aside;
  return out;
}

}  // namespace record
