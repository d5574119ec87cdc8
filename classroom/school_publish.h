#pragma once
#include <iosfwd>

namespace classroom {

class Pg;

// The version of what a school's server publishes for its district that this game makes.
inline constexpr int PublishedVersion = 2;

// The publication a district subscribes to and the role it connects as.
inline constexpr const char* DistrictPublication = "morupo_district";
inline constexpr const char* DistrictRole = "morupo_district";

// Makes what a school's server publishes for its district, or finds it made, on a server the class
// setup has set up: the table morupo.published_answers, which holds each practice answer with no
// name of a pupil (a key salted by the school, the class, the time, the fact, right or not and the
// answer's time), filled by a trigger as the pupils' rows arrive (and once from the rows there
// already) and changed or removed as the administrator changes or deletes them; the publication
// of that table's inserts, changes and deletions; and the role the district connects as, which
// may read that table alone. Run again it changes nothing, or brings what an earlier version
// made up to this one, keeping the rows published. Says on out what it made and found, and
// whether the server writes the WAL logical replication needs; returns 0, or 1 with the reason on
// err (nothing changed then).
int publishSchool(Pg& pg, std::ostream& out, std::ostream& err);

}  // namespace classroom
