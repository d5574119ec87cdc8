#pragma once
#include <iosfwd>
#include <string>

namespace classroom {

class Pg;

// The version of the class's tables on the server that this game writes and reads.
inline constexpr int ServerSchemaVersion = 3;

// The rows of morupo.entries whose time no clock that is right gives: before 2000, or more than a
// day after the server took the row. Immutable, as an index's condition must be.
inline constexpr const char* ImpossibleTime =
    "(at < timestamptz '2000-01-01 00:00:00+00' OR at - received > interval '24 hours')";

// The class of every pupil of the school: a teacher named on it reads them all.
inline constexpr const char* WholeSchool = "morupo_pupil";

// The connections at once that the setup allows each pupil of a class: the game holds one.
inline constexpr int PupilConnectionLimit = 3;

// Makes the class's tables on the server, or finds them made: the schema "morupo" with its
// version, the group roles morupo_pupil and morupo_teacher, the rows partitioned by month (from
// January of last year to December three years on, other months in a default partition), each
// row keyed on what it holds, row-level security, the grants, and the teacher's role. The class is
// a group role inside morupo_pupil, made when it is not there; the teacher reads the pupils of the
// classes they are named on alone, and each pupil of the class gets a connection limit. Run again
// it changes nothing. Says on out what it made and what it found; returns 0, or 1 with the reason
// on err (nothing changed then).
int setUpClass(Pg& pg, const std::string& teacher, std::ostream& out, std::ostream& err,
               const std::string& group = WholeSchool);

}  // namespace classroom
