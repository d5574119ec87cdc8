#include "record/db.h"

#include <sqlite3.h>

#include <utility>

#include "core/percent_encoding.h"

namespace record {

void CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

int openAsData(const std::string& uriOrPath, int flags, Db& db) {
  sqlite3* raw = nullptr;
  int code = sqlite3_open_v2(uriOrPath.c_str(), &raw, flags, nullptr);
  db.reset(raw);
  if (code != SQLITE_OK) return code;
  sqlite3_extended_result_codes(raw, 1);
  for (const auto& [option, value] : {std::pair{SQLITE_DBCONFIG_DEFENSIVE, 1},
                                      std::pair{SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
                                      std::pair{SQLITE_DBCONFIG_ENABLE_VIEW, 0},
                                      std::pair{SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0}}) {
    if (code == SQLITE_OK) code = sqlite3_db_config(raw, option, value, nullptr);
  }
  return code;
}

std::string fileUri(const std::string& path) { return "file:" + core::percentEncoded(path, "/-_.~"); }

void FinalizeStatement::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

Statement prepare(sqlite3* db, const char* sql, int& code) {
  sqlite3_stmt* s = nullptr;
  code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
  return Statement(s);
}

std::string_view textAt(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
              : std::string_view();
}

std::string errorText(sqlite3* db, int code) {
  if (db && sqlite3_errcode(db) == code) return sqlite3_errmsg(db);
  return sqlite3_errstr(code);
}

bool isDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace record
