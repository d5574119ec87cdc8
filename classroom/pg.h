#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace classroom {

using Deadline = std::chrono::steady_clock::time_point;

struct FinishConn {
  void operator()(pg_conn* c) const;
};
struct ClearResult {
  void operator()(pg_result* r) const;
};
using Result = std::unique_ptr<pg_result, ClearResult>;

// One connection to the class server. Every wait on the network ends at a deadline, so that a
// server that is down, unreachable or slow holds up nobody longer than the caller allows; a call
// that runs past it drops the connection.
class Pg {
 public:
  // Connects with the administrator's connection string from class.conf; libpq finds the password
  // itself (~/.pgpass, Kerberos). Our own defaults come first, so the string may change them.
  // `stop`, when given, is asked while waiting and may bring every deadline nearer (the game ends).
  static Pg connect(const std::string& server, Deadline deadline,
                    std::function<Deadline()> stop = {});
  bool ok() const;
  // Why the last step failed, one line.
  const std::string& error() const { return error_; }

  // Runs one statement with text parameters, or without parameters one or more statements; the
  // last result on success, null (with error() set) on a failure or at the deadline.
  struct Param {
    bool null = false;
    std::string text;
  };
  Result run(const std::string& sql, const std::vector<Param>& params, Deadline deadline);
  Result run(const std::string& sql, Deadline deadline) { return run(sql, {}, deadline); }
  // One text value of a result.
  static std::string value(pg_result* r, int row, int column);

 private:
  bool waitSocket(bool forWrite, Deadline deadline);
  void fail(const std::string& why);
  std::function<Deadline()> stop_;
  std::unique_ptr<pg_conn, FinishConn> conn_;
  std::string error_;
};

// An identifier quoted for SQL, whatever it holds.
std::string quotedName(const std::string& name);

}  // namespace classroom
