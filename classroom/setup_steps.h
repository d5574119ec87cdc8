#pragma once
#include <iosfwd>
#include <string>

namespace classroom {

class Pg;

// One thing a setup makes on a server: how to tell that it is there, and how to make it.
struct Step {
  std::string what;
  std::string there;  // a query of one boolean
  std::string make;
};

// Takes a step: says "there already" or "made" on out (with what a making that ends in a query of
// one row found); false with the reason on err, after "morupo: COMMAND: ", when it fails.
bool take(Pg& pg, const Step& step, const std::string& command, std::ostream& out,
          std::ostream& err);

// Where a setup keeps the version of what it makes on a server: a table of one column `version`,
// the setup's command, what the version is of ("the district's tables"), and this game's version.
struct Versioned {
  std::string table;
  std::string command;
  std::string what;
  int current;
};

// The version the server holds, 0 before the first setup, -1 (said on err) when it cannot be read.
int versionOn(Pg& pg, const Versioned& v, std::ostream& err);

// What a setup of an earlier version made, its steps taken, says that it is of this one now.
bool markVersion(Pg& pg, const Versioned& v, int version, std::ostream& out, std::ostream& err);

}  // namespace classroom
