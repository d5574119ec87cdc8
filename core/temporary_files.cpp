/*
 * Names the fresh files of a save and sweeps up those left behind. Naming and sweeping share one
 * prefix, alphabet and length, so a change to any of them changes both sides together. The sweep
 * picks entries by name first, then judges each through an open descriptor, relative to the folder
 * it opened at the start.
 */
#include "core/temporary_files.h"

#include <ctime>
#include <random>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

constexpr std::string_view SuffixLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t SuffixLength = 8;
constexpr std::time_t StaleAfterSeconds = 10 * 60;

std::string prefixOf(const std::string& name) { return "." + name + "."; }

// For "morupo.ini" the prefix ".morupo.ini." has 12 characters, so only entries of exactly 20 can
// match.
bool isTemporaryOf(std::string_view entry, const std::string& name) {
  const std::string prefix = prefixOf(name);
  if (entry.size() != prefix.size() + SuffixLength || !entry.starts_with(prefix)) return false;
  return entry.substr(prefix.size()).find_first_not_of(SuffixLetters) == std::string_view::npos;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes one entry when the file opened under its name proves it stale; the lock is held
// meanwhile, so that no writer can be in it.
void removeIfStale(int folder, const std::string& entry) {
  struct stat named {};
  // Only a plain file is opened at all: opening a device may already do something.
  if (::fstatat(folder, entry.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (!S_ISREG(named.st_mode)) return;
  // Another file may have taken the name since the look above, so a link is refused and a FIFO
  // does not block.
  const int fd =
      ::openat(folder, entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {};
  // The lock comes last, tried only on a file that passed every other test, and without waiting
  // for a writer that holds it.
  const bool stale = ::fstat(fd, &opened) == 0 && sameFile(opened, named) &&
                     S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
                     std::time(nullptr) - opened.st_mtime > StaleAfterSeconds &&
                     ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (stale) ::unlinkat(folder, entry.c_str(), 0);
  ::close(fd);
}

}  // namespace

std::string freshTemporaryName(const std::string& name) {
  static std::mt19937_64 draw{std::random_device{}()};
  std::string s = prefixOf(name);
  for (std::size_t i = 0; i < SuffixLength; ++i) s += SuffixLetters[draw() % SuffixLetters.size()];
  return s;
}

void holdWhileWriting(int fd) { ::flock(fd, LOCK_EX | LOCK_NB); }

void removeStaleTemporaries(const std::string& folder, const std::string& name) {
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  // On success the stream owns the descriptor, and closedir closes both.
  DIR* entries = ::fdopendir(dir);
  if (!entries) {
    ::close(dir);
    return;
  }
  // Names are gathered before anything is removed, so the folder does not change while readdir
  // walks it.
  std::vector<std::string> found;
  while (const dirent* e = ::readdir(entries)) {
    if (isTemporaryOf(e->d_name, name)) found.emplace_back(e->d_name);
  }
  for (const std::string& entry : found) removeIfStale(::dirfd(entries), entry);
  ::closedir(entries);
}

}  // namespace core
