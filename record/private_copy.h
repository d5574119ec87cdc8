#pragma once
#include <string>
#include <vector>

namespace record {

// The journals SQLite may find beside a record and roll into it: the rollback journal of a commit
// that did not end, and the WAL. The WAL's index, -shm, is rebuilt from the WAL and holds no rows.
inline constexpr const char* JournalSuffixes[] = {"-journal", "-wal"};

// The suffixes of the journals beside the record that are plain files.
std::vector<std::string> plainJournalsOf(const std::string& path);

// A copy of a record file and of the journals named, in a folder of its own under the system's
// temporary folder, removed with everything in it when the copy goes. SQLite may roll the journals
// into the copy, and build their index beside it, leaving the record's own folder as it was.
// A file that changes while it is copied (a commit or a checkpoint of the game) is copied again.
class PrivateCopy {
 public:
  PrivateCopy(const std::string& path, const std::vector<std::string>& suffixes);
  ~PrivateCopy();
  PrivateCopy(const PrivateCopy&) = delete;
  PrivateCopy& operator=(const PrivateCopy&) = delete;

  // The copy of the record; empty when none could be made, and reason says why.
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  bool copyOnce(const std::string& path, const std::vector<std::string>& suffixes);

  std::string folder_;
  std::string path_;
  std::string reason_;
};

}  // namespace record
