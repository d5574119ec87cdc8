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
struct TrashOutcome {
  std::string error;      // empty when the file or folder is in the trash
  std::string trashedAs;  // its name in "files/"
  std::string trashPath;  // where it is now
};

// Moves the file or folder at an absolute path into the trash. Nothing is ever deleted: when the
// move fails, the thing stays where it was and the reservation in "info/" is taken back. A name
// already in the trash gets ".2", ".3" and so on before the move.
TrashOutcome moveToTrash(const std::string& path, const std::string& homeTrash);

// A path as the trash info keeps it: every byte but the letters, digits, "-", "_", ".", "~" and
// "/" as %XX.
std::string percentEncodedPath(const std::string& path);

}  // namespace players
