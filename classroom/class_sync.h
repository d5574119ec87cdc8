#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <iosfwd>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace classroom {

// Sends the rows of a learning record to the class server, on a thread of its own, through a
// read-only connection to the record: the rows the server does not have yet, in batches, each
// batch in one transaction that the server takes once (the row's pupil, record, row id and what
// the row holds are its key, so two copies of a record played apart keep each other's rows). At
// every connection it asks the server which rows of the record it holds (row id and digest) and
// walks the record from its first row, sending what the server lacks; after that it sends the rows
// the game adds. Woken when the game commits rows; while the server is down it tries again after
// 1 s, then 2, 4 ... up to 60 s, and says one line when the rows stop going and one when they go
// again. Nothing the game does waits for it.
class ClassSync {
 public:
  struct Options {
    int batchRows = 1000;
    std::chrono::milliseconds firstRetry{1000};
    std::chrono::milliseconds lastRetry{60000};
    std::chrono::milliseconds statementTimeout{10000};
  };
  // The pause before the next try after one of `pause` failed: twice as long, up to lastRetry.
  static std::chrono::milliseconds nextRetry(std::chrono::milliseconds pause,
                                             const Options& options);
  ClassSync(std::string server, std::string recordPath, std::ostream& log);
  ClassSync(std::string server, std::string recordPath, std::ostream& log, Options options);
  ~ClassSync();  // as finish(0)
  ClassSync(const ClassSync&) = delete;
  ClassSync& operator=(const ClassSync&) = delete;

  // The game has committed rows: the thread wakes to send them.
  void rowsCommitted();
  // Sends what is pending for at most `wait` (also a connection in progress ends then), then ends
  // the thread. True when nothing was left to send.
  bool finish(std::chrono::milliseconds wait);
  // The row id up to which every row of the record is known to be on the server, for tests and
  // measurements.
  std::int64_t sentUpTo() const;

 private:
  enum class Step { Sent, Passed, Drained, ReadFailed, ServerFailed };
  void run();
  Step sendSome(class Pg& pg, class LocalRows& rows);
  bool connectTo(Pg& pg, LocalRows& rows);
  bool readHeld(Pg& pg, const std::string& recordId);
  bool isHeld(const struct LocalRow& row) const;
  void waitBefore(std::chrono::milliseconds pause);
  void say(const std::string& line);
  void sayStopped(const std::string& line);
  void sayGoingAgain();
  std::chrono::steady_clock::time_point deadline(std::chrono::milliseconds most) const;

  const std::string server_;
  const std::string recordPath_;
  std::ostream& log_;
  const Options options_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool committed_ = false;
  bool stopping_ = false;
  bool drained_ = false;  // the last look found nothing to send
  std::optional<std::chrono::steady_clock::time_point> stopAt_;
  std::int64_t sentUpTo_ = 0;
  std::string lastSaid_;
  bool stopped_ = false;  // the rows do not go: said once, until they go again

  // The sync thread's own: the rows of the record the server held at this connection, by row id
  // and digest, sorted, until the walk is past them; and the last row id the walk has looked at.
  std::vector<std::pair<std::int64_t, std::string>> held_;
  std::int64_t walked_ = 0;
  std::thread thread_;
};

}  // namespace classroom
