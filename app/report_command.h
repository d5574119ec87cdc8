#pragma once
#include <optional>
#include <string>

namespace app {

// "morupo --report [OUT.html] [--player NAME]": writes the report of the learning record to `out`
// (to the player's cache folder when no file is named) and prints the page's path; no window
// opens. With a player named, the report is that player's; else a family of two or more gets the
// family's page, with each child's own page beside it. Returns the program's exit status.
int runReportCommand(int argc, char* argv[], const std::optional<std::string>& out,
                     const std::optional<std::string>& player);
// "morupo --export-csv OUT.csv [--player NAME]": writes every answer of the learning record to
// OUT.csv, for a spreadsheet program, in the same way: one player's answers, so a family of two or
// more names the player.
int runExportCommand(int argc, char* argv[], const std::string& out,
                     const std::optional<std::string>& player);
// "morupo --class-report OUT.html [--class NAME]": writes the class's page (of the class named,
// else the teacher's only one) to OUT.html and each pupil's report into the folder beside it, from
// the class server that class.conf names, as the teacher.
int runClassReportCommand(int argc, char* argv[], const std::string& out, const std::string& group);
// "morupo --district-report OUT.html": writes the district's page to OUT.html from the district's
// server that class.conf names.
int runDistrictReportCommand(int argc, char* argv[], const std::string& out);

}  // namespace app
