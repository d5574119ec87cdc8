#pragma once
#include <cstdint>
#include <string>

namespace classroom {

// The entries of the class module (libmorupo_class.so beside the program). The game loads it only
// when class.conf is there, so that a game without a class never loads the PostgreSQL client.
struct ClassModule {
  // "morupo --class-setup --teacher ROLE" with the server that class.conf names; says what it did
  // and returns the program's exit status.
  int (*setUp)(const char* confPath, const char* teacher);
  // Starts sending the record's rows to the server that class.conf names, on a thread of its own;
  // null, said in one line on the error output, when the class is off.
  void* (*startSync)(const char* confPath, const char* recordPath);
  // The game has committed rows to the record.
  void (*rowsCommitted)(void* sync);
  // Sends what is still pending for at most waitMs, then ends the thread and frees the sync.
  void (*finishSync)(void* sync, int waitMs);
  // "morupo --class-report OUT.html" as the role class.conf connects as, seen at nowMs (UTC):
  // true when the pages are written, otherwise false with why in one line.
  bool (*writeReport)(const char* confPath, const char* outPath, std::int64_t nowMs,
                      std::string& why);
};

extern "C" using ClassModuleEntry = const ClassModule * ();
inline constexpr const char* ClassModuleSymbol = "morupo_class_module";

}  // namespace classroom
