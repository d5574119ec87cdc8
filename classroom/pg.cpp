#include "classroom/pg.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace classroom {

void FinishConn::operator()(pg_conn* c) const { PQfinish(c); }
void ClearResult::operator()(pg_result* r) const { PQclear(r); }

namespace {

std::string firstLine(const char* text) {
  std::string line = text ? text : "";
  if (const auto end = line.find('\n'); end != std::string::npos) line.resize(end);
  return line;
}

// What the game asks of every connection: give up a connection attempt after 5 s, notice a
// silent network within about a minute (keepalives) and a send that is not acknowledged within
// 20 s, and tell the server who it is.
constexpr std::array<std::pair<const char*, const char*>, 7> Defaults{{
    {"connect_timeout", "5"},
    {"keepalives", "1"},
    {"keepalives_idle", "30"},
    {"keepalives_interval", "10"},
    {"keepalives_count", "3"},
    {"tcp_user_timeout", "20000"},
    {"application_name", "morupo"},
}};

}  // namespace

Pg Pg::connect(const std::string& server, Deadline deadline, std::function<Deadline()> stop) {
  std::vector<const char*> keys, values;
  for (const auto& [key, value] : Defaults) {
    keys.push_back(key);
    values.push_back(value);
  }
  keys.push_back("dbname");  // expanded: the whole connection string, after our defaults
  values.push_back(server.c_str());
  keys.push_back(nullptr);
  values.push_back(nullptr);
  Pg pg;
  pg.stop_ = std::move(stop);
  pg.conn_.reset(PQconnectStartParams(keys.data(), values.data(), 1));
  if (!pg.conn_) {
    pg.error_ = "out of memory";
    return pg;
  }
  PostgresPollingStatusType state = PGRES_POLLING_WRITING;
  while (PQstatus(pg.conn_.get()) != CONNECTION_BAD && state != PGRES_POLLING_OK) {
    if (state == PGRES_POLLING_FAILED) break;
    if (!pg.waitSocket(state == PGRES_POLLING_WRITING, deadline)) return pg;
    state = PQconnectPoll(pg.conn_.get());
  }
  if (state != PGRES_POLLING_OK) {
    pg.fail(firstLine(PQerrorMessage(pg.conn_.get())));
  } else {
    // A statement is sent without ever blocking on the socket: its bytes go out as it takes them.
    PQsetnonblocking(pg.conn_.get(), 1);
  }
  return pg;
}

bool Pg::ok() const { return conn_ && PQstatus(conn_.get()) == CONNECTION_OK; }

void Pg::fail(const std::string& why) {
  error_ = why.empty() ? "the connection failed" : why;
  conn_.reset();
}

bool Pg::waitSocket(bool forWrite, Deadline deadline) {
  const int socket = PQsocket(conn_.get());
  if (socket < 0) {
    fail(firstLine(PQerrorMessage(conn_.get())));
    return false;
  }
  for (;;) {
    const Deadline until = stop_ ? std::min(deadline, stop_()) : deadline;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      fail("the server did not answer in time");
      return false;
    }
    // In slices, so that an end asked for meanwhile is seen within a tenth of a second.
    pollfd p{socket, static_cast<short>(forWrite ? POLLOUT : POLLIN), 0};
    const int n = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) {
      fail("the connection's socket failed");
      return false;
    }
  }
}

Result Pg::run(const std::string& sql, const std::vector<Param>& params, Deadline deadline) {
  if (!ok()) {
    if (error_.empty()) error_ = "not connected";
    return nullptr;
  }
  std::vector<const char*> texts;
  for (const Param& p : params) texts.push_back(p.null ? nullptr : p.text.c_str());
  pg_conn* c = conn_.get();
  // Without parameters a text may hold several statements.
  const int sent = params.empty()
                       ? PQsendQuery(c, sql.c_str())
                       : PQsendQueryParams(c, sql.c_str(), static_cast<int>(texts.size()), nullptr,
                                           texts.data(), nullptr, nullptr, 0);
  if (!sent) {
    fail(firstLine(PQerrorMessage(c)));
    return nullptr;
  }
  for (int flushed; (flushed = PQflush(c)) != 0;) {
    if (flushed < 0 || !waitSocket(true, deadline)) {
      if (conn_) fail(firstLine(PQerrorMessage(c)));
      return nullptr;
    }
  }
  Result last;
  std::string failure;
  for (;;) {
    while (PQisBusy(c)) {
      if (!waitSocket(false, deadline)) return nullptr;
      if (!PQconsumeInput(c)) {
        fail(firstLine(PQerrorMessage(c)));
        return nullptr;
      }
    }
    Result r(PQgetResult(c));
    if (!r) break;
    const ExecStatusType status = PQresultStatus(r.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && failure.empty()) {
      failure = firstLine(PQresultErrorMessage(r.get()));
    }
    last = std::move(r);
  }
  if (!failure.empty()) {
    error_ = failure;
    return nullptr;
  }
  if (PQstatus(c) != CONNECTION_OK) {
    fail(firstLine(PQerrorMessage(c)));
    return nullptr;
  }
  return last;
}

std::string Pg::value(pg_result* r, int row, int column) {
  return PQgetisnull(r, row, column) ? std::string() : std::string(PQgetvalue(r, row, column));
}

std::string quotedName(const std::string& name) {
  std::string quoted = "\"";
  for (const char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace classroom
