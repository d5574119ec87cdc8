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

}  // namespace classroom
