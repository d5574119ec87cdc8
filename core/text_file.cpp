#include "core/text_file.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <limits>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "core/file_modes.h"
#include "core/temporary_files.h"

namespace core {

namespace {

constexpr int MaxLinks = 40;
constexpr int TemporaryNameTries = 100;
constexpr std::size_t AnySize = std::numeric_limits<std::size_t>::max();

int lastError() { return errno != 0 ? errno : EIO; }

// Closes a file descriptor when it goes out of scope, unless it was closed on purpose.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closing may be where a late write error shows, so its result counts.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// The folder part of a path with its trailing separator, "" for a bare name.
std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) { return path.substr(folderOf(path).size()); }

// The end of a chain of symbolic links; the path itself when it is no link or does not exist.
int followLinks(std::string& path) {
  for (int hop = 0; hop < MaxLinks; ++hop) {
    char target[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    if (n < 0) return errno == EINVAL || errno == ENOENT ? 0 : errno;
    std::string next(target, static_cast<std::size_t>(n));
    path = next.starts_with('/') ? next : folderOf(path) + next;
  }
  return ELOOP;
}

bool writeAll(int fd, std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes the whole text at the start of the file, cuts off the rest, and waits for the disk.
bool rewrite(int fd, std::string_view text) {
  return writeAll(fd, text) && ::ftruncate(fd, static_cast<off_t>(text.size())) == 0 &&
         ::fsync(fd) == 0;
}

void syncFolder(const std::string& folder) {
  Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());
}

// The new text in a fresh file beside the target, then renamed over it. Sets createFailed when
// not even the fresh file could be made, so the caller may try the file itself.
int replaceAtomically(const std::string& target, std::string_view text, const struct stat* old,
                      bool& createFailed) {
  const std::string folder = folderOf(target);
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < TemporaryNameTries && fd < 0; ++attempt) {
    temporary = folder + freshTemporaryName(nameOf(target));
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  Descriptor file(fd);
  if (!file.valid()) {
    createFailed = true;
    return lastError();
  }
  holdWhileWriting(file.get());
  if (old) {
    // Owner first: changing it may clear the mode's set-id bits, which the mode then restores.
    if (::fchown(file.get(), old->st_uid, old->st_gid) != 0) errno = 0;  // not ours to give away
    ::fchmod(file.get(), old->st_mode & 07777);
  }
  if (!rewrite(file.get(), text) || !file.close()) {
    const int error = lastError();
    ::unlink(temporary.c_str());
    return error;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = lastError();
    ::unlink(temporary.c_str());
    return error;
  }
  syncFolder(folder);
  return 0;
}

// Says once a run, on the error output, why a file of the game is left alone.
int sayRefused(const std::string& path, int error) {
  static std::mutex guard;
  static std::set<std::pair<std::string, int>> said;
  const std::lock_guard lock(guard);
  if (said.emplace(path, error).second) {
    std::cerr << "morupo: " << path << ": " << fileErrorText(error) << "; it is left as it is\n";
  }
  return error;
}

// Why a file of this kind and size is neither read nor written, or 0.
int kindRefusal(const struct stat& s, std::size_t limit) {
  if (S_ISDIR(s.st_mode)) return EISDIR;
  if (!S_ISREG(s.st_mode)) return NotPlainFile;
  return static_cast<std::size_t>(s.st_size) > limit ? FileTooLarge : 0;
}

int rewriteInPlace(const std::string& target, std::string_view text,
                   std::optional<std::string_view> oldText) {
  Descriptor file(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.valid()) return lastError();
  struct stat s {};
  if (::fstat(file.get(), &s) != 0) return lastError();
  if (const int refused = kindRefusal(s, AnySize)) return sayRefused(target, refused);
  if (rewrite(file.get(), text) && file.close()) return 0;
  const int error = lastError();
  if (file.valid() && oldText) rewrite(file.get(), *oldText);
  return error;
}

// The file's bytes, up to one past the limit.
FileText readUpTo(int fd, std::size_t limit) {
  std::string text;
  char buffer[4096];
  while (text.size() <= limit) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {std::nullopt, lastError()};
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return {std::move(text), 0};
}

}  // namespace

std::string fileErrorText(int error) {
  switch (error) {
    case NotPlainFile:
      return "it is no plain file but a device, a FIFO or a socket";
    case FileTooLarge:
      return "it is larger than any file of its kind";
    case EISDIR:
      return "it is a folder";
    default:
      return std::strerror(error);
  }
}

FileText readTextFile(const std::string& path, std::size_t limit, bool saysRefusal) {
  const auto refuse = [&](int error) -> FileText {
    return {std::nullopt, saysRefusal ? sayRefused(path, error) : error};
  };
  struct stat s {};
  // Looked at before it is opened, for opening a device may already do something; and again once
  // open, without waiting on a FIFO, for something else may have been put in its place.
  if (::stat(path.c_str(), &s) != 0) return {std::nullopt, lastError()};
  if (const int refused = kindRefusal(s, limit)) return refuse(refused);
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.valid()) return {std::nullopt, lastError()};
  if (::fstat(file.get(), &s) != 0) return {std::nullopt, lastError()};
  if (const int refused = kindRefusal(s, limit)) return refuse(refused);
  FileText read = readUpTo(file.get(), limit);
  if (read.text && read.text->size() > limit) return refuse(FileTooLarge);
  return read;
}

int saveTextFile(const std::string& path, std::string_view text,
                 std::optional<std::string_view> oldText) {
  std::string target = path;
  if (const int error = followLinks(target)) return error;
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists) {
    if (const int refused = kindRefusal(old, AnySize)) return sayRefused(target, refused);
    // A file made read-only stays as it is, also for root: replacing it would defeat the
    // protection.
    if (const int refused = writeRefusal(target)) return refused;
  }
  removeStaleTemporaries(folderOf(target), nameOf(target));
  bool createFailed = false;
  const int error = replaceAtomically(target, text, exists ? &old : nullptr, createFailed);
  const bool folderRefused = createFailed && (error == EACCES || error == EPERM);
  if (error == 0 || !exists || !folderRefused) return error;
  return rewriteInPlace(target, text, oldText);
}

}  // namespace core
