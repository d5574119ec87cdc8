#include "players/trash.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

// A new file of this text, written whole and synced: 0, or why not (EEXIST when the name is taken).
// A file that could not be written whole is taken away again.
int writeNew(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  const bool written = writeAll(fd, text);
  const int error = written ? 0 : (errno ? errno : EIO);
  ::close(fd);
  if (!written) ::unlink(path.c_str());
  return error;
}

void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::optional<std::string> fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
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

// The top folder of the disk a folder is on: the last folder at or above it on the same disk.
std::string topOf(const std::string& folder, dev_t disk) {
  std::filesystem::path top = folder;
  while (top != top.parent_path() && diskOf(top.parent_path()) == disk) top = top.parent_path();
  return top.string();
}

// A folder of this user's alone, not a link.
bool ownFolder(const std::string& folder) {
  struct stat st{};
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

// "$top/.Trash/<uid>" only where "$top/.Trash" is a shared folder with the sticky bit (not a
// link), so that no other user can take the place of this user's trash there. The folders are made
// when make, else only found.
std::string findDiskTrash(const std::string& top, bool make) {
  const auto usable = [make](const std::string& f) {
    return (!make || makeFolder(f) == 0) && ownFolder(f);
  };
  const std::string uid = std::to_string(::getuid());
  const std::string shared = (top == "/" ? "" : top) + "/.Trash";
  struct stat st{};
  if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
    if (usable(shared + "/" + uid)) return shared + "/" + uid;
  }
  const std::string own = (top == "/" ? "" : top) + "/.Trash-" + uid;
  return usable(own) ? own : "";
}

// The trash that things in this folder go to, and the top of their disk when that is not the
// home trash's disk (else empty). A rename cannot leave its disk: a folder on another disk (a
// portable copy on a stick) goes to the trash of that disk, its info naming it from the disk's top.
struct Destination {
  std::string trash;  // empty: there is none
  std::string top;
};

Destination destinationOf(const std::string& folder, const std::string& homeTrash, bool make) {
  const dev_t disk = diskOf(folder);
  if (disk == diskOf(homeTrash)) return {homeTrash, ""};
  const std::string top = topOf(folder, disk);
  return {findDiskTrash(top, make), top};
}

// The lock the game holds on a trash's "info" folder: shared by every move of the game's under
// way, taken alone to tidy, so that tidying never takes the note of a move under way.
class InfoLock {
 public:
  InfoLock(const std::string& info, int how)
      : fd_(::open(info.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    held_ = fd_ >= 0 && ::flock(fd_, how) == 0;
  }
  ~InfoLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  InfoLock(const InfoLock&) = delete;
  InfoLock& operator=(const InfoLock&) = delete;
  bool held() const { return held_; }

 private:
  int fd_;
  bool held_ = false;
};

constexpr std::string_view InfoEnding = ".trashinfo";

// What a move ended part-way left of one note: the note, and the info beside it when that is the
// game's own and its thing never reached "files/".
void takeBackNote(const std::string& trash, const std::string& note) {
  const std::string info = trash + "/info/";
  const std::string infoName = note.substr(0, note.size() - std::strlen(MoveNoteSuffix));
  const std::string thing = infoName.substr(0, infoName.size() - InfoEnding.size());
  const auto noted = fileText(info + note);
  // The proof that the info is the game's: the note, which only the game writes, holds its very
  // bytes (where the thing was and the second it was written). An info whose thing is in "files/"
  // stays, so that the thing can be put back; so does one of other bytes, another program's.
  if (noted && !exists(trash + "/files/" + thing) && fileText(info + infoName) == noted) {
    ::unlink((info + infoName).c_str());
  }
  ::unlink((info + note).c_str());
}

}  // namespace

std::string diskTrash(const std::string& top) { return findDiskTrash(top, true); }

void tidyTrash(const std::string& trashFolder) {
  const std::string info = trashFolder + "/info";
  const InfoLock alone(info, LOCK_EX | LOCK_NB);
  if (!alone.held()) return;  // no such folder, or a move of the game's under way
  std::vector<std::string> notes;
  const std::string ending = std::string(InfoEnding) + MoveNoteSuffix;
  if (DIR* folder = ::opendir(info.c_str())) {
    while (const dirent* entry = ::readdir(folder)) {
      const std::string name = entry->d_name;
      if (name.size() > ending.size() && name.ends_with(ending)) notes.push_back(name);
    }
    ::closedir(folder);
  }
  for (const std::string& note : notes) takeBackNote(trashFolder, note);
  if (!notes.empty()) syncFolder(info);
}

void tidyTrashFor(const std::string& folder, const std::string& homeTrash) {
  const Destination to = destinationOf(folder, homeTrash, false);
  if (!to.trash.empty()) tidyTrash(to.trash);
}

namespace {

struct Attempt {
  bool taken = false;  // the name is another's: the next one is tried
  std::string error;
};

// One name of the trash tried: the game's note, then the info, made exclusively, which reserves the
// name among all the programs that trash by these rules, then the move. Each is written whole and
// synced before the next, so that neither a full disk nor a power cut leaves a folder in the trash
// that cannot be put back. Whatever fails is taken back, the info before its note, so that a kill
// at any moment leaves nothing that tidyTrash cannot tell and take back.
Attempt tryName(const std::string& path, const std::string& trash, const std::string& name,
                const std::string& text) {
  const std::string infoPath = trash + "/info/" + name + std::string(InfoEnding);
  const std::string notePath = infoPath + MoveNoteSuffix;
  const std::string target = trash + "/files/" + name;
  const auto refused = [](int error) {
    return error == EEXIST ? Attempt{true, ""}
                           : Attempt{false, failure("cannot write the trash's info", error)};
  };
  if (const int error = writeNew(notePath, text)) return refused(error);
  Attempt result;
  if (const int error = writeNew(infoPath, text)) {
    result = refused(error);
  } else if (exists(target)) {  // left there without its info: not ours to cover
    ::unlink(infoPath.c_str());
    result.taken = true;
  } else {
    // The info's name is on the disk before the thing moves: a power cut between them leaves
    // the thing where it was, never in the trash without its info.
    syncFolder(trash + "/info");
    if (::rename(path.c_str(), target.c_str()) != 0) {
      const int error = errno;
      ::unlink(infoPath.c_str());
      result.error = failure("cannot move it to the trash", error);
    } else {
      syncFolder(trash + "/files");
      syncFolder(std::filesystem::path(path).parent_path().string());
    }
  }
  ::unlink(notePath.c_str());
  syncFolder(trash + "/info");
  return result;
}

}  // namespace

TrashOutcome moveToTrash(const std::string& path, const std::string& homeTrash) {
  const Destination to =
      destinationOf(std::filesystem::path(path).parent_path().string(), homeTrash, true);
  if (to.trash.empty()) return {"there is no trash on the disk of " + path, "", ""};
  const std::string named =
      to.top.empty() ? path : path.substr(to.top == "/" ? 1 : to.top.size() + 1);
  for (const std::string& folder : {to.trash, to.trash + "/files", to.trash + "/info"}) {
    if (const int error = makeFolder(folder)) return {failure("cannot make the trash", error), "", ""};
  }
  tidyTrash(to.trash);
  const InfoLock moving(to.trash + "/info", LOCK_SH);
  const std::string base = std::filesystem::path(path).filename().string();
  const std::string text = "[Trash Info]\nPath=" + percentEncodedPath(named) +
                           "\nDeletionDate=" + deletionDate() + "\n";
  for (int n = 1; n < 10000; ++n) {
    const std::string name = n == 1 ? base : base + "." + std::to_string(n);
    const Attempt tried = tryName(path, to.trash, name, text);
    if (tried.taken) continue;
    if (!tried.error.empty()) return {tried.error, "", ""};
    return {"", name, to.trash + "/files/" + name};
  }
  return {"the trash holds too many things of that name", "", ""};
}

}  // namespace players
