#pragma once
#include <string>
#include <vector>

namespace report {

// The first line of every page the report writes: it says the file is a report, which the report
// may write over again.
inline constexpr const char* PageFirstLine =
    "<!DOCTYPE html><!-- MORUPO learning report; morupo --report writes over this file -->";

// The first line of every table of answers the export writes, a byte order mark first so that
// spreadsheet programs read the file as UTF-8; the export writes over a file that begins so.
inline constexpr const char* CsvFirstLine =
    "\xEF\xBB\xBFtime_utc,date,time,operation,first,second,expected,typed,right,answer_ms,"
    "in_phrase,shown,practice,age,level";

// Why the report must not be written to this file, or empty when it may be: a file the game keeps
// (the record, its journal, the save), a link, anything that is not a plain file, or a plain file
// that is not a report page, or an empty name. A name that does not exist yet may be written,
// unless it is kept: a file the game keeps is refused whether it is there yet or not.
std::string refusedPageFile(const std::string& outPath, const std::vector<std::string>& kept);
// The same for the export of the answers: a plain file may be written over only when its first
// line is CsvFirstLine.
std::string refusedCsvFile(const std::string& outPath, const std::vector<std::string>& kept);

// Writes the text to a new file beside outPath and renames it over outPath, so that a failure
// part-way leaves the old file whole. Empty on success, otherwise why it failed.
std::string writePageFile(const std::string& outPath, const std::string& page);

}  // namespace report
