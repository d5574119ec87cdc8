#include "support/pg_server.h"

#include <sys/wait.h>

#include <cstdio>
#include <stdexcept>

namespace testing_support {

namespace {

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string script(const std::string& arguments) {
  return std::string("bash ") + MORUPO_PG_SERVER_SCRIPT + " " + arguments;
}

}  // namespace

std::string commandOutput(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int code = ::pclose(pipe);
  if (status) *status = WIFEXITED(code) ? WEXITSTATUS(code) : -1;
  return out;
}

bool PgServer::available() {
  int status = 0;
  commandOutput(script("available"), &status);
  return status == 0;
}

PgServer::PgServer(bool logical) {
  int status = 0;
  folder_ = commandOutput(script(logical ? "start logical" : "start"), &status);
  while (!folder_.empty() && folder_.back() == '\n') folder_.pop_back();
  if (status != 0 || folder_.empty())
    throw std::runtime_error("the PostgreSQL server did not start");
}

PgServer::~PgServer() { commandOutput(script("stop " + quoted(folder_))); }

std::string PgServer::conninfo(const std::string& role) const {
  return "host=" + folder_ + "/socket port=5432 dbname=school user=" + role;
}

std::string PgServer::psql(const std::string& role, const std::string& sql) const {
  int status = 0;
  const std::string out = commandOutput(
      script("psql " + quoted(folder_) + " " + quoted(role) + " -At -c " + quoted(sql) + " 2>&1"),
      &status);
  if (status == 0) return out;
  const auto error = out.find("ERROR:");
  const std::string from = error == std::string::npos ? out : out.substr(error);
  return from.substr(0, from.find('\n'));
}

void PgServer::addPupils(const std::string& names) const {
  int status = 0;
  commandOutput(script("pupils " + quoted(folder_) + " " + names), &status);
  if (status != 0) throw std::runtime_error("the pupils could not be made: " + names);
}

std::string PgServer::log() const {
  return commandOutput("cat " + quoted(folder_ + "/server.log"));
}

void PgServer::halt() const { commandOutput(script("halt " + quoted(folder_))); }
void PgServer::resume() const {
  int status = 0;
  commandOutput(script("resume " + quoted(folder_)), &status);
  if (status != 0) throw std::runtime_error("the PostgreSQL server did not start again");
}

PgServer::PgServer(const StandbyOf& of) {
  int status = 0;
  folder_ =
      commandOutput(script("standby " + quoted(of.primary.folder_) + " " + of.options), &status);
  while (!folder_.empty() && folder_.back() == '\n') folder_.pop_back();
  if (status != 0 || folder_.empty()) throw std::runtime_error("the standby did not start");
}

}  // namespace testing_support
