#pragma once
#include <cstdint>
#include <string>

namespace classroom {

// The entries of the class module (libmorupo_class.so beside the program). The game loads it only
// when class.conf is there, so that a game without a class never loads the PostgreSQL client.
struct ClassModule {
  // "morupo --class-setup [--class NAME] --teacher ROLE" with the server that class.conf names
  // (an empty group: the whole school); says what it did and returns the program's exit status.
  int (*setUp)(const char* confPath, const char* teacher, const char* group);
  // Starts sending the record's rows of the player to the server that class.conf names, under the
  // player's class role, on a thread of its own; null, said in one line on the error output, when
  // the class is off (for that player). `family`: the player is one of two or more.
  void* (*startSync)(const char* confPath, const char* recordPath, const char* player, bool family);
  // The game has committed rows to the record.
  void (*rowsCommitted)(void* sync);
  // Sends what is still pending for at most waitMs, then ends the thread and frees the sync.
  void (*finishSync)(void* sync, int waitMs);
  // "morupo --class-report OUT.html [--class NAME]" as the role class.conf connects as, seen at
  // nowMs (UTC), of the class named (empty: the teacher's only one): true when the pages are
  // written, otherwise false with why in one line.
  bool (*writeReport)(const char* confPath, const char* outPath, std::int64_t nowMs,
                      const char* group, std::string& why);
  // "morupo --school-publish": what the school's server that class.conf names publishes for its
  // district; says what it did and returns the program's exit status.
  int (*publish)(const char* confPath);
  // "morupo --district-setup FILE": the district's tables and a subscription to each school of
  // FILE, on the district's server that class.conf names; says what it did and returns the
  // program's exit status.
  int (*setUpDistrict)(const char* confPath, const char* schoolsPath);
  // "morupo --district-report OUT.html" from the district's server that class.conf names, seen at
  // nowMs (UTC): true when the page is written, otherwise false with why in one line.
  bool (*writeDistrictReport)(const char* confPath, const char* outPath, std::int64_t nowMs,
                              std::string& why);
};

extern "C" using ClassModuleEntry = const ClassModule * ();
inline constexpr const char* ClassModuleSymbol = "morupo_class_module";

}  // namespace classroom
