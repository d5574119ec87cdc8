#pragma once
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace record {

struct CloseDb {
  void operator()(sqlite3* db) const;
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* s) const;
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Opens a record as data and never as code: SQLite's defensive mode, no triggers, no views, and
// no function of the file's schema trusted. Every connection to a record is opened this way.
// The SQLite result code; the connection is set even on a failure, for its error text.
int openAsData(const std::string& uriOrPath, int flags, Db& db);

// A file URI for a path, every byte that could end the path or change its meaning escaped.
std::string fileUri(const std::string& path);

// Runs statements that return nothing the caller needs; the result code of SQLite.
int exec(sqlite3* db, const char* sql);
Statement prepare(sqlite3* db, const char* sql, int& code);
// A column of the current row as text, all of its bytes; empty for NULL.
std::string_view textAt(sqlite3_stmt* s, int column);
// What SQLite says about the last failure on this connection, or about a code alone.
std::string errorText(sqlite3* db, int code);
// The file itself is damaged, or is no database at all: it is moved aside rather than written.
bool isDamage(int code);

}  // namespace record
