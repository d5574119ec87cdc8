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

namespace classroom {

// Sends the rows of a learning record to the class server, on a thread of its own, through a
// read-only connection to the record: the rows the server does not have yet, in batches, each
// batch in one transaction that the server takes once (the row's pupil, record and row id are its
// key). It asks the server for the last row it holds at every connection and keeps that in memory
// after. Woken when the game commits rows; while the server is down it tries again after 1 s,
// then 2, 4 ... up to 60 s. Nothing the game does waits for it.
class ClassSync {
 public:
  struct Options {
    int batchRows = 1000;
    std::chrono::milliseconds firstRetry{1000};
    std::chrono::milliseconds lastRetry{60000};
    std::chrono::milliseconds statementTimeout{10000};
  };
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
  // The highest row id the server is known to hold, for tests and measurements.
  std::int64_t sentUpTo() const;

 private:
  enum class Step { Sent, Drained, ReadFailed, ServerFailed };
  void run();
  Step sendSome(class Pg& pg, class LocalRows& rows);
  bool connectTo(Pg& pg, LocalRows& rows);
  void waitBefore(std::chrono::milliseconds pause);
  void say(const std::string& line);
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
  std::thread thread_;
};

}  // namespace classroom
