#include "support/record_rows.h"

#include <sqlite3.h>

namespace testing_support {

namespace {

std::string textAt(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? text : "";
}

std::string intAt(sqlite3_stmt* s, int column) {
  return std::to_string(sqlite3_column_int64(s, column));
}

std::string answerPart(sqlite3_stmt* s) {
  const std::string ms = sqlite3_column_type(s, 7) == SQLITE_NULL ? "-" : intAt(s, 7) + "ms";
  return " " + textAt(s, 1) + " " + intAt(s, 2) + "," + intAt(s, 3) + "=" + intAt(s, 4) + " '" +
         textAt(s, 5) + "' " + (sqlite3_column_int(s, 6) == 1 ? "right " : "wrong ") + ms +
         (sqlite3_column_int(s, 8) == 1 ? " phrase" : " idle") +
         (sqlite3_column_int(s, 11) == 1 ? "" : " unseen");
}

}  // namespace

std::vector<std::string> recordRows(const std::string& path) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT kind, operation, first, second, expected, typed, right, answer_ms,"
                       " in_phrase, age, level, shown FROM entries ORDER BY id",
                       -1, &s, nullptr);
    while (s && sqlite3_step(s) == SQLITE_ROW) {
      const std::string kind = textAt(s, 0);
      rows.push_back(kind + (kind == "answer" ? answerPart(s) : "") + " age" + intAt(s, 9) + " L" +
                     intAt(s, 10));
    }
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return rows;
}

std::string recordId(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT group_concat(id, ' ') FROM record_identity", -1, &s, nullptr);
  std::string id = s && sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0)
                       ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                       : "<none>";
  sqlite3_finalize(s);
  sqlite3_close(db);
  return id;
}

std::string runSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return "cannot open " + path;
  }
  char* error = nullptr;
  const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  std::string why = code == SQLITE_OK ? "" : error ? error : "error " + std::to_string(code);
  sqlite3_free(error);
  sqlite3_close(db);
  return why;
}

}  // namespace testing_support
