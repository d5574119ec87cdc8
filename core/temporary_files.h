#pragma once
#include <string>

namespace core {

// The fresh file a save writes beside a file before it is renamed over it: "." and the file's
// name, ".", and eight random letters or digits. Its writer holds it locked (flock) while it
// writes.
std::string freshTemporaryName(const std::string& name);
void holdWhileWriting(int fd);

// Removes from a folder the fresh files that saves of the named file left when they were killed.
// A file is removed only when it is proved the game's own and stale: its name is exactly one the
// writer makes for that file; it is a plain file, no link, owned by this user (judged on the file
// opened, not only on its name); no process holds the lock every writer takes from the file's
// creation on, which goes with a killed writer; and it was last written over ten minutes ago,
// since a writer of an earlier version took no lock and a writer between its close and its rename
// holds none, while a save takes well under a second. Anything else is left as it is.
void removeStaleTemporaries(const std::string& folder, const std::string& name);

}  // namespace core
