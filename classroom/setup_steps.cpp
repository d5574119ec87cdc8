#include "classroom/setup_steps.h"

#include <libpq-fe.h>

#include <chrono>
#include <ostream>
#include <string>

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

int versionOn(Pg& pg, const Versioned& v, std::ostream& err) {
  const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  Result r = pg.run("SELECT CASE WHEN to_regclass('" + v.table + "') IS NULL THEN 0 END", deadline);
  if (r && Pg::value(r.get(), 0, 0) == "0") return 0;
  if (r) r = pg.run("SELECT coalesce(max(version), 0) FROM " + v.table, deadline);
  if (!r) {
    err << "morupo: " << v.command << ": the version of " << v.what << ": " << pg.error() << "\n";
    return -1;
  }
  return std::stoi(Pg::value(r.get(), 0, 0));
}

bool markVersion(Pg& pg, const Versioned& v, int version, std::ostream& out, std::ostream& err) {
  if (version == 0 || version == v.current) return true;
  if (!pg.run("UPDATE " + v.table + " SET version = " + std::to_string(v.current),
              std::chrono::steady_clock::now() + std::chrono::seconds(60))) {
    err << "morupo: " << v.command << ": the version of " << v.what << ": " << pg.error() << "\n";
    return false;
  }
  out << "  made: version " << v.current << " of " << v.what << ", from version " << version
      << "\n";
  return true;
}

}  // namespace classroom
