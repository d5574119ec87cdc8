#pragma once
#include <memory>
#include <string>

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

// Runs statements that return nothing the caller needs; the result code of SQLite.
int exec(sqlite3* db, const char* sql);
Statement prepare(sqlite3* db, const char* sql, int& code);
// What SQLite says about the last failure on this connection, or about a code alone.
std::string errorText(sqlite3* db, int code);
// The file itself is damaged, or is no database at all: it is moved aside rather than written.
bool isDamage(int code);

}  // namespace record
