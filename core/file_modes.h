#pragma once
#include <string>

namespace core {

// Whether this process may write a file or folder, judged by its mode bits as for anyone: root
// too keeps out of what its mode makes read-only, as the player who protected it meant. Returns 0
// when it may, else the system's error number (EACCES for a mode that says no, EROFS for a
// read-only disk, ENOENT for a name that is not there).
int writeRefusal(const std::string& path);
inline bool mayWrite(const std::string& path) { return writeRefusal(path) == 0; }

// What stands at a path once its links are followed: nothing, a plain file, or anything else (a
// folder, a device, a FIFO, a socket, a link that cannot be followed). The game reads and writes
// plain files only.
enum class FileKind { Absent, Plain, Other };
FileKind fileKind(const std::string& path);

}  // namespace core
