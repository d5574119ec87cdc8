#pragma once
#include <string>

namespace classroom {

// What a row of morupo.entries may hold: only what the game can send. Each check is a constraint
// of the rows' table of its own; a row that breaks one is refused, whoever sends it.

// Whether every check is on the table: a query of one boolean.
const std::string& entryChecksThere();
// Puts the checks on the table without reading the rows already there (NOT VALID): those stay
// where they are, apart from the default partition's, which go to morupo.entries_refused (a later
// month would move them out of the default partition and meet the checks). Its last statement
// gives one line: how many rows already there break the checks and where they are now.
const std::string& entryChecksMake();

// The rows kept aside for the administrator alone, with the columns of morupo.entries.
const std::string& refusedRowsMake();

}  // namespace classroom
