#include "classroom/setup_steps.h"

#include <libpq-fe.h>

#include <chrono>
#include <ostream>

#include "classroom/pg.h"

namespace classroom {

bool take(Pg& pg, const Step& step, const std::string& command, std::ostream& out,
          std::ostream& err) {
  const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  Result there = pg.run(step.there, deadline);
  if (!there) {
    err << "morupo: " << command << ": " << step.what << ": " << pg.error() << "\n";
    return false;
  }
  out << std::flush;
  if (Pg::value(there.get(), 0, 0) == "t") {
    out << "  there already: " << step.what << "\n";
    return true;
  }
  const Result made = pg.run(step.make, deadline);
  if (!made) {
    err << "morupo: " << command << ": " << step.what << ": " << pg.error() << "\n";
    return false;
  }
  out << "  made: " << step.what;
  // A step that ends in a query says what it found: one line.
  if (PQresultStatus(made.get()) == PGRES_TUPLES_OK && PQntuples(made.get()) == 1) {
    out << ": " << Pg::value(made.get(), 0, 0);
  }
  out << "\n";
  return true;
}

}  // namespace classroom
