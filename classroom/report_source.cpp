#include "classroom/report_source.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <thread>

#include "classroom/pg.h"

namespace classroom {

namespace {

using Clock = std::chrono::steady_clock;

// How long the school's server has to tell where its WAL stands, as the report's own connection.
constexpr auto PrimaryWait = std::chrono::seconds(10);
// How often the standby is asked how far it has replayed.
constexpr auto ReplayPoll = std::chrono::milliseconds(20);

// The size of `bytes` of WAL in a few figures.
std::string walSize(double bytes) {
  char text[32];
  if (bytes >= 1e6) {
    std::snprintf(text, sizeof text, "%.1f MB", bytes / 1e6);
  } else {
    std::snprintf(text, sizeof text, "%.0f kB", bytes < 1000 ? 1.0 : bytes / 1e3);
  }
  return text;
}

std::string seconds(std::chrono::milliseconds span) {
  char text[16];
  std::snprintf(text, sizeof text, "%g s", double(span.count()) / 1000);
  return text;
}

// The server's own words in `why` (from its "ERROR:" or "FATAL:" on), which never hold the
// client's connection string; empty when there are none.
std::string serverWords(const std::string& why) {
  std::size_t from = why.find("FATAL:");
  if (from == std::string::npos) from = why.find("ERROR:");
  if (from == std::string::npos) return "";
  std::string words;
  for (std::size_t i = from; i < why.size(); ++i) {
    if (why[i] == ' ' && !words.empty() && words.back() == ' ') continue;
    words += why[i];
  }
  while (!words.empty() && (words.back() == ')' || words.back() == ' ')) words.pop_back();
  return words;
}

}  // namespace

ReportSource chooseReportSource(const ReportServers& servers, std::chrono::milliseconds bound) {
  if (servers.standby.empty()) return {servers.primary, false, "", ""};
  std::string flushed;
  {
    Pg primary = Pg::connect(servers.primary, Clock::now() + PrimaryWait);
    if (!primary.ok())
      return {"", false, "", "the class server cannot be reached: " + primary.error()};
    const Result r = primary.run("SELECT pg_current_wal_flush_lsn()", Clock::now() + PrimaryWait);
    if (!r) return {"", false, "", "the class server: " + primary.error()};
    flushed = Pg::value(r.get(), 0, 0);
  }
  const auto fallback = [&](const std::string& why) {
    return ReportSource{servers.primary, false, why, ""};
  };
  const Deadline until = Clock::now() + bound;
  Pg standby = Pg::connect(servers.standby, until);
  if (!standby.ok()) return fallback("the standby cannot be reached");
  const auto behindBy = [&](double bytes) {
    return fallback("the standby was " + walSize(bytes) + " of WAL behind after " + seconds(bound));
  };
  double lastBehind = 0;  // how far the standby was at its last answer
  for (;;) {
    const Result r = standby.run(
        "SELECT pg_is_in_recovery(), pg_wal_lsn_diff($1::pg_lsn, pg_last_wal_replay_lsn())",
        {{false, flushed}}, until);
    if (!r && standby.ok()) return fallback("the standby cannot tell how far it has replayed");
    // A last question cut off by the bound, on a busy machine, ends a wait for a standby behind.
    if (!r && lastBehind > 0 && Clock::now() >= until) return behindBy(lastBehind);
    if (!r) return fallback("the standby does not answer within " + seconds(bound));
    if (Pg::value(r.get(), 0, 0) != "t") {
      return fallback("the standby is not in recovery (a promoted server, or not a standby)");
    }
    const std::string behind = Pg::value(r.get(), 0, 1);
    const double bytes = behind.empty() ? 1 : std::strtod(behind.c_str(), nullptr);
    if (bytes <= 0) return {servers.standby, true, "", ""};
    if (Clock::now() + ReplayPoll >= until) return behindBy(bytes);
    lastBehind = bytes;
    std::this_thread::sleep_for(ReplayPoll);
  }
}

std::string readFromReportSource(const ReportServers& servers,
                                 const std::function<SourceRead(const std::string&)>& read,
                                 std::ostream& err) {
  const ReportSource source = chooseReportSource(servers);
  if (!source.failed.empty()) return source.failed;
  constexpr const char* Said =
      "morupo: the class report reads the school's server, not its standby: ";
  if (!source.fallback.empty()) err << Said << source.fallback << "\n";
  const SourceRead first = read(source.connection);
  if (first.why.empty() || !first.byServer || !source.standby) return first.why;
  const std::string words = serverWords(first.why);
  err << Said << "the reading on the standby failed" << (words.empty() ? "" : " (" + words + ")")
      << "\n";
  return read(servers.primary).why;
}

}  // namespace classroom
