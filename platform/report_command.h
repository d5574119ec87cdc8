#pragma once
#include <optional>
#include <string>

namespace platform {

// The learning record's file, beside the save file.
std::string recordPathIn(const std::string& saveFolder);

// "morupo --report [OUT.html]": writes the report of the learning record (to the player's cache
// folder when no file is named), prints the page's path and ends; no window opens.
// "morupo --export-csv OUT.csv" writes every answer of the record to OUT.csv in the same way.
// Returns the exit status when the command line asks for either, nothing otherwise.
std::optional<int> runReportCommand(int argc, char* argv[]);

}  // namespace platform
