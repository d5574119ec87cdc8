#include "record/file_system.h"

#include <sys/vfs.h>

#include <array>
#include <filesystem>

namespace record {

namespace {

constexpr std::array<unsigned long, 15> NetworkTypes{
    0x6969,      // NFS
    0x517B,      // SMB
    0xFE534D42,  // SMB2
    0xFF534D42,  // CIFS
    0x73757245,  // Coda
    0x564C,      // NCP
    0x5346414F,  // AFS (the kernel's)
    0x6B414653,  // AFS (OpenAFS)
    0x00C36400,  // Ceph
    0x01021997,  // 9P
    0x0BD00BD0,  // Lustre
    0x47504653,  // GPFS
    0x7461636F,  // OCFS2
    0x01161970,  // GFS2
    0x65735546,  // FUSE
};

}  // namespace

Journal journalFor(long fileSystemType) {
  const auto type = static_cast<unsigned long>(fileSystemType) & 0xFFFFFFFFul;
  for (const unsigned long network : NetworkTypes) {
    if (type == network) return Journal::Rollback;
  }
  return Journal::Wal;
}

Journal journalOf(const std::string& recordPath) {
  const std::filesystem::path folder = std::filesystem::path(recordPath).parent_path();
  struct statfs s {};
  if (::statfs(folder.empty() ? "." : folder.c_str(), &s) != 0) return Journal::Wal;
  return journalFor(static_cast<long>(s.f_type));
}

}  // namespace record
