#pragma once
#include <string>

namespace testing_support {

// A real PostgreSQL 15 of the test's own (tests/support/pg_server.sh): started in a temporary
// folder on a private unix socket, with the database "school" and its administrator "admin";
// stopped and deleted with the object. Roles connect without a password ("trust" on that socket).
class PgServer {
 public:
  // Whether PostgreSQL 15 is installed here; the class's server tests run only then.
  static bool available();
  // Throws when the server cannot start. `logical`: it writes the WAL that logical replication
  // reads (wal_level = logical), so that it may publish and subscribe.
  explicit PgServer(bool logical = false);
  ~PgServer();
  PgServer(const PgServer&) = delete;
  PgServer& operator=(const PgServer&) = delete;

  // The libpq connection string for a role.
  std::string conninfo(const std::string& role) const;
  // Runs SQL through psql as a role; its output (unaligned, tuples only), or "ERROR: ..." with the
  // first line psql gave on a failure.
  std::string psql(const std::string& role, const std::string& sql) const;
  // Makes login roles members of morupo_pupil (after the setup).
  void addPupils(const std::string& names) const;
  void halt() const;    // stops the server, keeping its data
  void resume() const;  // starts it again
  // The server's log so far, for a test that fails.
  std::string log() const;

  // A hot standby of `primary` (pg_server.sh standby): a copy made by pg_basebackup -R in a folder
  // of its own, on its own socket, streaming and replaying the primary's WAL, read-only; `options`
  // adds server options ("-c hot_standby_feedback=on"). Halted, resumed and stopped as any server.
  struct StandbyOf {
    const PgServer& primary;
    std::string options;
  };
  explicit PgServer(const StandbyOf& of);

 private:
  std::string folder_;
};

// A shell command's standard output, and its exit status.
std::string commandOutput(const std::string& command, int* status = nullptr);

}  // namespace testing_support
