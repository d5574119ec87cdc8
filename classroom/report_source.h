#pragma once
#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>

namespace classroom {

// The servers a teacher's report may read: the school's server, and the hot standby of it that
// class.conf's "report =" line names (empty: none).
struct ReportServers {
  std::string primary;
  std::string standby;
};

// How long the standby has, once the school's server has told where its WAL stands, to answer and
// to replay the WAL up to there.
inline constexpr std::chrono::milliseconds StandbyBound{5000};

// Where the report reads. With a standby named, the school's server is asked once where its WAL is
// flushed (every transaction it has committed ends before that), and the standby is read when
// within the bound it answers, is in recovery and has replayed the WAL that far: its page then
// holds every answer the school's server had committed when the report began, the page of the
// school's server itself. Otherwise the school's server is read, and `fallback` says why in a few
// words, never quoting a connection string. When the school's server cannot be asked, `failed`
// says why and nothing is read.
struct ReportSource {
  std::string connection;
  bool standby = false;  // the connection is the standby's
  std::string fallback;
  std::string failed;
};
ReportSource chooseReportSource(const ReportServers& servers,
                                std::chrono::milliseconds bound = StandbyBound);

// How a reading ended: empty, or why not, and whether a server failed it (rather than, say, the
// writing of a page).
struct SourceRead {
  std::string why;
  bool byServer = false;
};

// Runs `read` on the server chooseReportSource picks, saying a fallback in one line on `err`. A
// reading that the standby fails (a conflict with the replay of the school's cleanups cancels it,
// or the standby stops) is said in one line too, and run again on the school's server. Empty on
// success, otherwise why not, in one line.
std::string readFromReportSource(const ReportServers& servers,
                                 const std::function<SourceRead(const std::string&)>& read,
                                 std::ostream& err);

}  // namespace classroom
