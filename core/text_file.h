#pragma once
#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The most a file of each kind is read to; a larger one is refused unread. Each is far above any
// real file of its kind: a save holds 22 short lines, though a player's own notes in it are kept
// and read whole to ten mebibytes and more, so 64 MiB; the family file (two names), class.conf
// (one line) and a menu entry (a few dozen lines) 1 MiB.
inline constexpr std::size_t SaveFileLimit = std::size_t{64} << 20;
inline constexpr std::size_t SmallFileLimit = std::size_t{1} << 20;

// The error numbers of a file refused for what it is: no plain file (a device, a FIFO, a socket;
// a folder is EISDIR), or a plain file larger than its kind is ever read to.
inline constexpr int NotPlainFile = ENODEV;
inline constexpr int FileTooLarge = EOVERFLOW;

// Why a file is refused or failed, in a few English words for the error output.
std::string fileErrorText(int error);

// A whole file as it was read: its text, or nothing with the system's error number (ENOENT for a
// file that is not there). Only a plain file of at most limit bytes is read; anything else is
// refused at once, without waiting on a FIFO or a device, and the error output says why unless the
// caller says it itself (saysRefusal false).
struct FileText {
  std::optional<std::string> text;
  int error = 0;
};
FileText readTextFile(const std::string& path, std::size_t limit, bool saysRefusal = true);

// Saves a file so that it holds either its old text or the new one, never a part, and stays the
// player's file:
// - a symbolic link is written through to the plain file it names (a dangling one makes the file
//   it names); a folder, a device, a FIFO or a socket is never written, renamed over or removed,
//   and the error output says so;
// - the file keeps its mode and owner, and a file that may not be written is left alone;
// - the new text goes to a fresh file of a unique name beside it (created exclusively, so no
//   planted link or folder can be followed), reaches the disk, and is renamed over the old one;
//   then the folder itself is synced; the game's own stale fresh files there, left by a save that
//   was killed, are removed first;
// - where the folder takes no new file but the file itself may be written, the file is rewritten
//   in place, and on a failure part-way its old text is put back.
// Returns 0 when the text is saved, else the system's error number.
int saveTextFile(const std::string& path, std::string_view text,
                 std::optional<std::string_view> oldText);

}  // namespace core
