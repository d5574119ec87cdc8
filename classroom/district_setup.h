#pragma once
#include <iosfwd>
#include <string>

#include "classroom/district_file.h"

namespace classroom {

class Pg;

// The version of the district's tables that this game makes and reads.
inline constexpr int DistrictVersion = 2;

// The subscription of a school on the district's server, named from the school's name (which may
// be any text) so that it is a plain identifier.
std::string subscriptionOf(const std::string& school);

// Makes the district's tables on its server, or finds them made: the version, the schools, the
// answers as the schools publish them with the school each came from (filled on arrival, from the
// subscription that brought it, and changed as the school changes it), and one subscription to
// each school of the file, or its new connection string when the file names another. A school the
// file no longer names leaves the district: its subscription is dropped (with its replication slot
// at the school, or, when the school does not answer, without it, saying how to free it there) and
// its rows are taken from the district. Run again it changes nothing. Says on out what it
// made and found; returns 0, or 1 with the reasons on err (a school that cannot be reached is
// said and the others still set up).
int setUpDistrict(Pg& pg, const DistrictFile& file, std::ostream& out, std::ostream& err);

}  // namespace classroom
