/*
 * Runs the report's class reader against a server and reduces the outcome to what a test can
 * compare: a text of rows per pupil, the class's data, or one count. Each reading has a connection
 * of its own with a ten-second deadline and hands readClass a factory that makes the callbacks for
 * rows and for a pupil's end. A failure comes back as text or as -1, so a caller can tell it from
 * an empty class.
 */
#include "class_report_reading.h"

#include <chrono>
#include <map>
#include <mutex>

#include "classroom/class_reading.h"
#include "classroom/pg.h"

namespace class_testing {

std::string classAsRead(const std::string& conninfo, const std::string& group) {
  classroom::Pg pg = classroom::Pg::connect(
      conninfo, std::chrono::steady_clock::now() + std::chrono::seconds(10));
  if (!pg.ok()) return "<" + pg.error() + ">";
  std::mutex mutex;
  std::map<std::string, int> rows;
  report::ClassData data;
  // The readings made here share one map of counts, so each row is counted under the lock.
  const std::string why = classroom::readClass(pg, conninfo, group, data, [&](std::size_t) {
    classroom::ClassReading reading;
    reading.rowOf = [&](const report::ClassPupil& pupil, const record::RecordRow&) {
      std::lock_guard lock(mutex);
      ++rows[pupil.role];
    };
    reading.endOf = [](report::ClassPupil&) { return std::string(); };
    return reading;
  });
  if (!why.empty()) return "<" + why + ">";
  std::string out;
  for (const report::ClassPupil& pupil : data.pupils) {
    // A pupil without rows is still listed: looking up a missing role in the map gives 0, as in
    // "ben=0".
    out += (out.empty() ? "" : ",") + pupil.role + "=" + std::to_string(rows[pupil.role]);
  }
  return out;
}

report::ClassData classDataRead(const std::string& conninfo, const report::ClassWeeks& weeks,
                                std::string& why) {
  classroom::Pg pg =
      classroom::Pg::connect(conninfo, std::chrono::steady_clock::now() + std::chrono::seconds(10));
  if (!pg.ok()) {
    why = pg.error();
    return {};
  }
  report::ClassData data;
  data.weeks = weeks;
  why = classroom::readClass(pg, conninfo, "", data, [](std::size_t) {
    classroom::ClassReading reading;
    reading.rowOf = [](const report::ClassPupil&, const record::RecordRow&) {};
    reading.endOf = [](report::ClassPupil&) { return std::string(); };
    return reading;
  });
  return data;
}

std::int64_t impossibleTimesRead(const std::string& conninfo) {
  std::string why;
  const report::ClassData data = classDataRead(conninfo, {}, why);
  // The count alone cannot tell a failure from a class without such rows, since both leave 0;
  // `why` decides.
  return why.empty() ? data.impossibleTimes : -1;
}

}  // namespace class_testing
