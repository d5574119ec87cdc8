#include "core/file_modes.h"

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

bool inGroup(gid_t gid) {
  if (::getegid() == gid) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  for (int i = 0; i < got; ++i) {
    if (groups[static_cast<std::size_t>(i)] == gid) return true;
  }
  return false;
}

}  // namespace

int writeRefusal(const std::string& path) {
  struct stat s {};
  if (::stat(path.c_str(), &s) != 0) return errno;
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  // For anyone but root the system has just answered by these same bits.
  if (::geteuid() != 0) return 0;
  const mode_t bit = s.st_uid == 0 ? S_IWUSR : inGroup(s.st_gid) ? S_IWGRP : S_IWOTH;
  return (s.st_mode & bit) != 0 ? 0 : EACCES;
}

FileKind fileKind(const std::string& path) {
  struct stat s {};
  if (::stat(path.c_str(), &s) != 0) return errno == ENOENT ? FileKind::Absent : FileKind::Other;
  return S_ISREG(s.st_mode) ? FileKind::Plain : FileKind::Other;
}

}  // namespace core
