#include "record/sqlite_record.h"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <iostream>

#include "record/record_file.h"

namespace record {

namespace {

constexpr const char* InsertRow =
    "INSERT INTO entries(at_ms, kind, operation, first, second, expected, typed, right, answer_ms,"
    " in_phrase, age, level, shown) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
    "?13)";

constexpr std::array<const char*, 5> EventKinds{"start", "phrase_end", "death", "rebirth", "drink"};

template <class ClockType>
std::int64_t msOf() {
  const auto since = ClockType::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

void bindText(sqlite3_stmt* s, int column, const std::string& text) {
  sqlite3_bind_text(s, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

Clock Clock::system() { return {msOf<std::chrono::system_clock>, msOf<std::chrono::steady_clock>}; }

SqliteRecord::SqliteRecord(std::string path, Clock clock)
    : SqliteRecord(std::move(path), std::move(clock), std::cerr) {}

SqliteRecord::SqliteRecord(std::string path, Clock clock, std::ostream& log)
    : SqliteRecord(path, std::move(clock), log, journalOf(path)) {}

SqliteRecord::SqliteRecord(std::string path, Clock clock, std::ostream& log, Journal journal)
    : path_(std::move(path)), clock_(std::move(clock)), log_(log) {
  Opened opened = openRecordFile(path_, journal);
  if (!opened.movedTo.empty()) {
    log_ << "morupo: the learning record " << path_ << " was damaged; it is kept as "
         << opened.movedTo << " and a new record begins\n";
  }
  if (!opened.journalMovedTo.empty()) {
    log_ << "morupo: the journal beside the learning record " << path_
         << " is not the record's own; it is kept as " << opened.journalMovedTo
         << ", never rolled into the record, and the record goes on with its own rows\n";
  }
  if (!opened.db) {
    giveUp(opened.reason, SQLITE_OK);
    return;
  }
  db_ = std::move(opened.db);
  int code = SQLITE_OK;
  insert_ = prepare(db_.get(), InsertRow, code);
  if (code != SQLITE_OK) giveUp(errorText(db_.get(), code), code);
}

SqliteRecord::~SqliteRecord() { flushAtEnd(); }

void SqliteRecord::flushAtEnd() {
  // Nothing is played any more: a reader that holds the file for a moment is waited for.
  if (db_) sqlite3_busy_timeout(db_.get(), 2000);
  flush();
}

void SqliteRecord::flush() {
  if (openedAt_) commit();
}

void SqliteRecord::problemShown() { shownAt_ = clock_.steadyMs(); }

void SqliteRecord::answered(const Answer& a) {
  if (!db_) return;
  std::optional<std::int64_t> took;
  if (shownAt_) took = clock_.steadyMs() - *shownAt_;
  shownAt_.reset();  // an answer to the same problem again has no time of its own
  insert([&](sqlite3_stmt* s) {
    sqlite3_bind_text(s, 2, "answer", -1, SQLITE_STATIC);
    bindText(s, 3, a.operation);
    sqlite3_bind_int(s, 4, a.first);
    sqlite3_bind_int(s, 5, a.second);
    sqlite3_bind_int(s, 6, a.expected);
    bindText(s, 7, a.typed);
    sqlite3_bind_int(s, 8, a.right ? 1 : 0);
    if (took) sqlite3_bind_int64(s, 9, *took);
    sqlite3_bind_int(s, 10, a.inPhrase ? 1 : 0);
    sqlite3_bind_int(s, 11, a.age);
    sqlite3_bind_int(s, 12, a.level);
    sqlite3_bind_int(s, 13, a.shown ? 1 : 0);
  });
  if (openedAt_ && clock_.steadyMs() - *openedAt_ >= CommitAfterMs) commit();
}

void SqliteRecord::happened(Event event, int age, int level) {
  if (!db_) return;
  insert([&](sqlite3_stmt* s) {
    sqlite3_bind_text(s, 2, EventKinds.at(static_cast<std::size_t>(event)), -1, SQLITE_STATIC);
    sqlite3_bind_int(s, 11, age);
    sqlite3_bind_int(s, 12, level);
  });
  if (openedAt_) commit();
}

void SqliteRecord::insert(const std::function<void(sqlite3_stmt*)>& bindRow) {
  if (!begin()) return;
  sqlite3_stmt* s = insert_.get();
  sqlite3_bind_int64(s, 1, clock_.utcMs());
  bindRow(s);
  const int code = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  if (code != SQLITE_DONE) giveUp(errorText(db_.get(), code), code);
}

bool SqliteRecord::begin() {
  if (openedAt_) return true;
  const int code = exec(db_.get(), "BEGIN IMMEDIATE");
  if (code != SQLITE_OK) {
    giveUp(errorText(db_.get(), code), code);
    return false;
  }
  openedAt_ = clock_.steadyMs();
  if (onRowsWaiting) onRowsWaiting();
  return true;
}

void SqliteRecord::commit() {
  openedAt_.reset();
  const int code = exec(db_.get(), "COMMIT");
  if ((code & 0xff) == SQLITE_BUSY) {
    // With the rollback journal a reader (the class's sync) may hold the file for a moment: the
    // rows stay in the open transaction, and the commit is tried again within the second.
    openedAt_ = clock_.steadyMs();
    if (onRowsWaiting) onRowsWaiting();
  } else if (code != SQLITE_OK) {
    giveUp(errorText(db_.get(), code), code);
  } else if (onCommitted) {
    onCommitted();
  }
}

void SqliteRecord::giveUp(const std::string& reason, int code) {
  insert_.reset();
  db_.reset();  // an open transaction is rolled back with the connection
  openedAt_.reset();
  log_ << "morupo: the learning record is off for this run: " << path_ << ": " << reason << "\n";
  if (!isDamage(code)) return;
  const std::string aside = moveAside(path_);
  if (!aside.empty()) log_ << "morupo: the damaged record is kept as " << aside << "\n";
}

}  // namespace record
