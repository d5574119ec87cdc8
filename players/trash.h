#pragma once
#include <string>

namespace players {

// The user's trash by the freedesktop rules, as file managers keep it: "files/" holds what was
// thrown away under a name unique in the trash, "info/<that name>.trashinfo" where it came from
// ("Path=", percent-encoded) and when ("DeletionDate=", local time). The home trash is
// $XDG_DATA_HOME/Trash, and "Path=" there is absolute. A thing on another disk goes to the trash
// at the top of that disk, "$top/.Trash/<uid>" (where "$top/.Trash" is a shared folder with the
// sticky bit) or else "$top/.Trash-<uid>", and "Path=" there is relative to the top. A trash and
// its two folders are made, for the user alone, when missing.
//
// The game keeps its own trash rather than QFile::moveToTrash, which (in Qt 6.4) moves first and
// writes the info after, unsynced and unchecked, so that a full disk or a power cut leaves a
// child's folder in the trash with no word of where it came from; it also keeps "Path=" unescaped
// and absolute on another disk, loops for ever when "info/" takes no file, follows a
// "$top/.Trash-<uid>" that is a link or another user's, and moves into the working folder when
// $XDG_DATA_HOME is missing.
struct TrashOutcome {
  std::string error;      // empty when the file or folder is in the trash
  std::string trashedAs;  // its name in "files/"
  std::string trashPath;  // where it is now
};

// Moves the file or folder at an absolute path into the trash. Nothing is ever deleted: when the
// move fails, the thing stays where it was and the reservation in "info/" is taken back. A name
// already in the trash gets ".2", ".3" and so on before the move. The trash is tidied first
// (tidyTrash).
TrashOutcome moveToTrash(const std::string& path, const std::string& homeTrash);

// While a thing moves, the game keeps a note beside its info in "info/": the info's name with this
// after it, holding the info's very bytes. No file manager reads it (their infos end in
// ".trashinfo"), and it is gone once the thing is in the trash or has stayed where it was.
inline constexpr const char* MoveNoteSuffix = ".morupo-moving";

// Takes back in that trash what a move of the game's that was ended part-way (killed, or the
// computer off) left: each note, and the info beside it where the note holds the info's very bytes
// and nothing of its name is in "files/". So a move leaves either the thing where it was and no
// info of it, or both in the trash. Nothing else there is touched, and nothing while a move of the
// game's is under way.
void tidyTrash(const std::string& trashFolder);
// The same for the trash that things in this folder go to, when it is there: nothing is made.
void tidyTrashFor(const std::string& folder, const std::string& homeTrash);

// The trash at the top of another disk, "$top/.Trash/<uid>" or else "$top/.Trash-<uid>", made when
// missing; empty when neither is a folder of this user's own.
std::string diskTrash(const std::string& top);

// A path as the trash info keeps it: every byte but the letters, digits, "-", "_", ".", "~" and
// "/" as %XX.
std::string percentEncodedPath(const std::string& path);

}  // namespace players
