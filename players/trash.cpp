#include "players/trash.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/percent_encoding.h"

namespace players {

namespace {

std::string failure(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

// The folder and its parents for the user alone; one that is there already is kept as it is.
int makeFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), error);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  return 0;
}

std::string deletionDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

bool exists(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0;
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return ::fsync(fd) == 0;
}

}  // namespace

std::string percentEncodedPath(const std::string& path) {
  return core::percentEncoded(path, "-_.~/");
}

namespace {

// The disk of a path, or of the nearest folder above it that is there.
dev_t diskOf(std::filesystem::path path) {
  struct stat st{};
  while (::stat(path.c_str(), &st) != 0) {
    if (path == path.parent_path()) return 0;
    path = path.parent_path();
  }
  return st.st_dev;
}

// The top folder of the disk a path is on: the last folder above it on the same disk.
std::string topOf(const std::string& path, dev_t disk) {
  std::filesystem::path top = std::filesystem::path(path).parent_path();
  while (top != top.parent_path() && diskOf(top.parent_path()) == disk) top = top.parent_path();
  return top.string();
}

// A folder of this user's alone, not a link.
bool ownFolder(const std::string& folder) {
  struct stat st{};
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

}  // namespace

// "$top/.Trash/<uid>" only where "$top/.Trash" is a shared folder with the sticky bit (not a
// link), so that no other user can take the place of this user's trash there.
std::string diskTrash(const std::string& top) {
  const std::string uid = std::to_string(::getuid());
  const std::string shared = (top == "/" ? "" : top) + "/.Trash";
  struct stat st{};
  if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
    const std::string own = shared + "/" + uid;
    if (makeFolder(own) == 0 && ownFolder(own)) return own;
  }
  const std::string own = (top == "/" ? "" : top) + "/.Trash-" + uid;
  return makeFolder(own) == 0 && ownFolder(own) ? own : "";
}

TrashOutcome moveToTrash(const std::string& path, const std::string& homeTrash) {
  // A rename cannot leave its disk: a folder on another disk (a portable copy on a stick) goes to
  // the trash of that disk, and its info names it from the disk's top.
  std::string trashFolder = homeTrash;
  std::string named = path;
  const dev_t disk = diskOf(std::filesystem::path(path).parent_path());
  if (disk != diskOf(homeTrash)) {
    const std::string top = topOf(path, disk);
    trashFolder = diskTrash(top);
    if (trashFolder.empty()) return {"there is no trash on the disk of " + path, "", ""};
    named = path.substr(top == "/" ? 1 : top.size() + 1);
  }
  const std::string files = trashFolder + "/files";
  const std::string info = trashFolder + "/info";
  for (const std::string& folder : {trashFolder, files, info}) {
    if (const int error = makeFolder(folder)) return {failure("cannot make the trash", error), "", ""};
  }
  const std::string base = std::filesystem::path(path).filename().string();
  const std::string text = "[Trash Info]\nPath=" + percentEncodedPath(named) +
                           "\nDeletionDate=" + deletionDate() + "\n";
  for (int n = 1; n < 10000; ++n) {
    const std::string name = n == 1 ? base : base + "." + std::to_string(n);
    const std::string infoPath = info + "/" + name + ".trashinfo";
    // The info file, made exclusively, reserves the name: another program trashing at the same
    // moment takes the next one. It is written whole and synced before the move, so that neither
    // a full disk nor a power cut leaves a folder in the trash that cannot be put back.
    const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return {failure("cannot write the trash's info", errno), "", ""};
    const bool written = writeAll(fd, text);
    const int writeError = errno;
    ::close(fd);
    if (!written) {
      ::unlink(infoPath.c_str());
      return {failure("cannot write the trash's info", writeError), "", ""};
    }
    if (exists(files + "/" + name)) {  // left there without its info: not ours to cover
      ::unlink(infoPath.c_str());
      continue;
    }
    if (::rename(path.c_str(), (files + "/" + name).c_str()) != 0) {
      const int error = errno;
      ::unlink(infoPath.c_str());
      return {failure("cannot move it to the trash", error), "", ""};
    }
    return {"", name, files + "/" + name};
  }
  return {"the trash holds too many things of that name", "", ""};
}

}  // namespace players
