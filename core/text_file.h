#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace core {

// A whole file as it was read: its text, or nothing with the system's error number (ENOENT for a
// file that is not there).
struct FileText {
  std::optional<std::string> text;
  int error = 0;
};
FileText readTextFile(const std::string& path);

// Saves a file so that it holds either its old text or the new one, never a part, and stays the
// player's file:
// - a symbolic link is written through to the file it names;
// - the file keeps its mode and owner, and a file that may not be written is left alone;
// - the new text goes to a fresh file of a unique name beside it (created exclusively, so no
//   planted link or folder can be followed), reaches the disk, and is renamed over the old one;
//   then the folder itself is synced;
// - where the folder takes no new file but the file itself may be written, the file is rewritten
//   in place, and on a failure part-way its old text is put back.
// Returns 0 when the text is saved, else the system's error number.
int saveTextFile(const std::string& path, std::string_view text,
                 std::optional<std::string_view> oldText);

}  // namespace core
