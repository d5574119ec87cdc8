#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace classroom {
struct ClassModule;
}  // namespace classroom

namespace app {

// The game's side of the class: when the school's class.conf is there, the class module is loaded
// from the program's folder and sends the learning record's rows to the class server on a thread
// of its own. The module (some 10 ms with the PostgreSQL client) loads on that side too, so the
// window's first paint does not wait for it. Without the file nothing is loaded and nothing runs.
class ClassPort {
 public:
  ClassPort() = default;
  ~ClassPort() { finish(0); }
  ClassPort(const ClassPort&) = delete;
  ClassPort& operator=(const ClassPort&) = delete;

  // The player's rows, under the class role class.conf names for them; `family`: the player is
  // one of two or more.
  void start(const std::string& programFolder, const std::string& recordPath,
             const std::string& player, bool family);
  // The record has committed rows: they go to the server soon.
  void rowsCommitted();
  // Sends what is still pending, for at most waitMs, then ends the sync.
  void finish(int waitMs);
  // How long a confirmed exit waits at most for the rows still pending.
  static constexpr int ExitWaitMs = 3000;

 private:
  std::thread loading_;
  std::atomic<const classroom::ClassModule*> module_{nullptr};
  std::atomic<void*> sync_{nullptr};  // set once the module is loaded and the sync started
};

// "morupo --class-setup [--class NAME] --teacher ROLE": makes the class's tables on the server
// class.conf names, and the class (empty: the whole school). Returns the program's exit status.
int runClassSetup(const std::string& teacher, const std::string& group);

// "morupo --class-report OUT.html [--class NAME]": writes the class's page and its pupils' pages
// from the server class.conf names, as seen at nowMs. Empty on success, otherwise why not, in one
// line.
std::string writeClassReport(const std::string& out, std::int64_t nowMs, const std::string& group);

// "morupo --school-publish": what the school's server class.conf names publishes for its district.
// Returns the program's exit status.
int runSchoolPublish();

// "morupo --district-setup FILE": the district's tables and a subscription to each school FILE
// lists, on the district's server class.conf names. Returns the program's exit status.
int runDistrictSetup(const std::string& schoolsFile);

// "morupo --district-report OUT.html": the district's page from its server, as seen at nowMs.
// Empty on success, otherwise why not, in one line.
std::string writeDistrictReport(const std::string& out, std::int64_t nowMs);

}  // namespace app
