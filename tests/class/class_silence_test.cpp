// The teacher's report against a server that does not answer ends within seconds with one line
// that says so: a socket that takes the connection and never answers, a stopped server, a server
// whose session stops answering after the connection, and a statement the server holds up.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>

#include "class_server.h"
#include "classroom/class_reading.h"
#include "classroom/class_report.h"
#include "classroom/pg.h"

namespace {

using class_testing::ClassServer;
using Clock = std::chrono::steady_clock;

// The report must have failed by then, whatever the server does.
constexpr auto Bound = std::chrono::seconds(15);

// A unix socket that takes connections and never answers: nobody accepts on it.
struct SilentSocket {
  testing_support::TempFolder folder;
  int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  SilentSocket() {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = folder.file(".s.PGSQL.5432");
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(socket, 16);
  }
  ~SilentSocket() { ::close(socket); }
  std::string conninfo() const {
    return "host=" + folder.file("") + " port=5432 dbname=school user=mr_tan";
  }
};

class ClassSilence : public ClassServer {};

// The whole report as the program writes it, with its time and what it said.
struct Ended {
  std::string why;
  Clock::duration took;
};
Ended reportFrom(const std::string& conninfo, const std::string& out) {
  const auto start = Clock::now();
  const std::string why = classroom::writeClassReport(conninfo, out, {0, true});
  return {why, Clock::now() - start};
}

TEST_F(ClassSilence, ASocketThatNeverAnswersFailsTheReportWithinSeconds) {
  SilentSocket silent;
  testing_support::TempFolder pages;
  const Ended ended = reportFrom(silent.conninfo(), pages.file("class.html"));
  EXPECT_LT(ended.took, Bound);
  EXPECT_EQ(ended.why, "the class server cannot be reached: the server did not answer in time");
}

TEST_F(ClassSilence, AStoppedServerFailsTheReportWithinSeconds) {
  server().halt();
  testing_support::TempFolder pages;
  const Ended ended = reportFrom(server().conninfo("mr_tan"), pages.file("class.html"));
  server().resume();
  EXPECT_LT(ended.took, Bound);
  EXPECT_TRUE(ended.why.starts_with("the class server cannot be reached: ")) << ended.why;
  EXPECT_EQ(ended.why.find('\n'), std::string::npos) << ended.why;
}

// The report's session as the server holds it up: its backend stopped, or a lock of the
// administrator's on the display names that the report reads.
struct Holdup {
  const char* name;
  std::function<std::function<void()>(classroom::Pg& report, classroom::Pg& admin)> hold;
  const char* said;
};

const Holdup Holdups[] = {
    {"the_session_stops_answering",
     [](classroom::Pg& report, classroom::Pg&) -> std::function<void()> {
       classroom::Result r =
           report.run("SELECT pg_backend_pid()", Clock::now() + std::chrono::seconds(5));
       const pid_t backend = r ? std::stoi(classroom::Pg::value(r.get(), 0, 0)) : 0;
       if (backend > 0) ::kill(backend, SIGSTOP);
       return [backend] {
         if (backend > 0) ::kill(backend, SIGCONT);
       };
     },
     "the server does not answer (the server did not answer in time)"},
    {"a_statement_waits_on_a_lock",
     [](classroom::Pg&, classroom::Pg& admin) -> std::function<void()> {
       admin.run("BEGIN; LOCK TABLE morupo.pupils IN ACCESS EXCLUSIVE MODE",
                 Clock::now() + std::chrono::seconds(5));
       return [&admin] { admin.run("ROLLBACK", Clock::now() + std::chrono::seconds(5)); };
     },
     "the server does not answer (ERROR:  canceling statement due to "
     "statement timeout)"},
};

class HeldUpReports : public ClassSilence, public testing::WithParamInterface<Holdup> {};

TEST_P(HeldUpReports, FailWithinSeconds) {
  const auto soon = [] { return Clock::now() + std::chrono::seconds(10); };
  classroom::Pg report = classroom::Pg::connect(server().conninfo("mr_tan"), soon());
  classroom::Pg admin = classroom::Pg::connect(server().conninfo("admin"), soon());
  ASSERT_TRUE(report.ok() && admin.ok()) << report.error() << admin.error();
  const std::function<void()> release = GetParam().hold(report, admin);
  report::ClassData data;
  const auto start = Clock::now();
  const std::string why =
      classroom::readClass(report, server().conninfo("mr_tan"), "", data, [](std::size_t) {
        return classroom::ClassReading{[](const report::ClassPupil&, const record::RecordRow&) {},
                                       [](report::ClassPupil&) { return std::string(); }};
      });
  const auto took = Clock::now() - start;
  release();
  EXPECT_LT(took, Bound);
  EXPECT_EQ(why, GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(Class, HeldUpReports, testing::ValuesIn(Holdups),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
