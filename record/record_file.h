#pragma once
#include <string>

#include "record/db.h"
#include "record/file_system.h"

namespace record {

// The version this program writes; a file of an earlier one is converted, a file of a later one
// is left alone. Version 2 adds to each answer whether its problem was on display; version 3 the
// record's own id (a random UUID), which names its rows on the class server.
inline constexpr int SchemaVersion = 3;

// The record file ready for writing: the journal its folder's file system takes (WAL on a local
// disk, the rollback journal on a network one, a file in WAL switched back), schema at the current
// version. Empty, with the
// reason set, when it cannot be had; a file that is no database or a damaged one is first moved
// aside (its new name in movedTo) and a fresh one started in its place. A file its owner made
// read-only is not opened at all. A journal or WAL beside the file that is not its own (another
// database's, or no plain file) is never rolled in: it is moved aside alone (its new name in
// journalMovedTo) and the record goes on with its own rows.
struct Opened {
  Db db;
  std::string reason;
  std::string movedTo;
  std::string journalMovedTo;
};
Opened openRecordFile(const std::string& path);
Opened openRecordFile(const std::string& path, Journal journal);

// Empty when an open record holds the tables of this version or of an earlier one and nothing
// else (or nothing at all), with its version set (0 for a file without entries); otherwise what it
// is instead, for the player to read.
std::string layoutProblem(sqlite3* db, int& version);

// Renames a damaged file, and its journal, to a name beside it that nothing else has; returns the
// new name, or empty when it could not be moved.
std::string moveAside(const std::string& path);

// The record's file in a player's save folder.
std::string recordPathIn(const std::string& saveFolder);

}  // namespace record
