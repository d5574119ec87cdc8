#pragma once
// The names of the files the game keeps in a save folder (and a player's folder), and of the few it
// looks for elsewhere: one place, so that every reader and writer of a file agrees on its name.

namespace core {

// The pet and the settings: the 22 values of the save file.
inline constexpr const char* SaveFileName = "morupo.ini";
// The learning record, an SQLite file, and the files SQLite keeps beside it while it is open.
inline constexpr const char* RecordFileName = "morupo-record.sqlite";
inline constexpr const char* RecordCompanionSuffixes[] = {"-wal", "-shm", "-journal"};
// The family's own file: the first player's name and the player chosen last.
inline constexpr const char* FamilyFileName = "morupo-family.ini";
// The folder of every player after the first.
inline constexpr const char* PlayersFolderName = "players";
// The lock file a running copy of the game holds in the save folder it plays.
inline constexpr const char* LockFileName = "morupo.lock";
// Put beside an installed program by the install step: its save then lives in the player's data
// folder whoever runs it, so that nothing is ever written into the install folder.
inline constexpr const char* InstalledMarker = "morupo.installed";
// The school's class settings, in the game's folder of the user's or the system's configuration.
inline constexpr const char* ClassConfName = "class.conf";
// The game's own folder under each of the user's and the system's base folders.
inline constexpr const char* GameFolderName = "morupo";

}  // namespace core
