#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "core/learning_record.h"
#include "record/db.h"
#include "record/file_system.h"

namespace record {

// Where the record takes its times from: the wall clock in UTC for the rows, a steady clock for
// the time an answer took. Tests give their own.
struct Clock {
  std::function<std::int64_t()> utcMs;
  std::function<std::int64_t()> steadyMs;
  static Clock system();
};

// The learning record in an SQLite file: one row per answer and per Start, phrase end, death,
// rebirth and drink. Rows go into one open transaction, committed at each event that is not an
// answer and once it is a second old (at the next answer, or by the caller's flush when told the
// rows wait), so an answer costs an insert into memory and the disk is touched about once a second
// at most. A commit that finds the file held by a reader (only the rollback journal has readers
// block a commit) keeps its rows in the transaction and is tried again within the second. Whatever
// else fails, it says so once on the log and keeps
// nothing more for the rest of the run; the game never learns of it.
class SqliteRecord final : public core::LearningRecord {
 public:
  explicit SqliteRecord(std::string path, Clock clock = Clock::system());
  SqliteRecord(std::string path, Clock clock, std::ostream& log);
  // With the journal given rather than the one the folder's file system takes.
  SqliteRecord(std::string path, Clock clock, std::ostream& log, Journal journal);
  ~SqliteRecord() override;
  SqliteRecord(const SqliteRecord&) = delete;
  SqliteRecord& operator=(const SqliteRecord&) = delete;

  // False once the file could not be opened or written.
  bool working() const { return db_ != nullptr; }
  // Commits what has been kept so far; a commit that meets a reader is tried again later.
  void flush();
  // Commits what has been kept so far, waiting for a reader as long as two seconds; at the end.
  void flushAtEnd();
  // Told when a first row begins to wait in memory, so that the caller can flush it within the
  // second also when no further answer comes.
  std::function<void()> onRowsWaiting;
  // Told after rows have been committed, for a reader that sends them on.
  std::function<void()> onCommitted;
  static constexpr int CommitAfterMs = 1000;

  void problemShown() override;
  void answered(const Answer& answer) override;
  void happened(Event event, int age, int level) override;

 private:
  void insert(const std::function<void(sqlite3_stmt*)>& bindRow);
  bool begin();
  void commit();
  void giveUp(const std::string& reason, int code);

  std::string path_;
  Clock clock_;
  std::ostream& log_;
  Db db_;
  Statement insert_;
  std::optional<std::int64_t> shownAt_;
  std::optional<std::int64_t> openedAt_;  // of the transaction in progress
};

}  // namespace record
