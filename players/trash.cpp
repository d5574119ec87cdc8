#include "players/trash.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : path) {
    const auto byte = static_cast<unsigned char>(ch);
    const bool kept = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                      (byte >= '0' && byte <= '9') || std::strchr("-_.~/", byte) != nullptr;
    if (kept && byte != 0) {
      out += ch;
    } else {
      out += '%';
      out += digits[byte >> 4];
      out += digits[byte & 0xF];
    }
  }
  return out;
}

TrashOutcome moveToTrash(const std::string& path, const std::string& trashFolder) {
  const std::string files = trashFolder + "/files";
  const std::string info = trashFolder + "/info";
  for (const std::string& folder : {trashFolder, files, info}) {
    if (const int error = makeFolder(folder)) return {failure("cannot make the trash", error), ""};
  }
  const std::string base = std::filesystem::path(path).filename().string();
  const std::string text = "[Trash Info]\nPath=" + percentEncodedPath(path) +
                           "\nDeletionDate=" + deletionDate() + "\n";
  for (int n = 1; n < 10000; ++n) {
    const std::string name = n == 1 ? base : base + "." + std::to_string(n);
    const std::string infoPath = info + "/" + name + ".trashinfo";
    // The info file, made exclusively, reserves the name: another program trashing at the same
    // moment takes the next one.
    const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return {failure("cannot write the trash's info", errno), ""};
    const bool written = writeAll(fd, text);
    const int writeError = errno;
    ::close(fd);
    if (!written) {
      ::unlink(infoPath.c_str());
      return {failure("cannot write the trash's info", writeError), ""};
    }
    if (exists(files + "/" + name)) {  // left there without its info: not ours to cover
      ::unlink(infoPath.c_str());
      continue;
    }
    if (::rename(path.c_str(), (files + "/" + name).c_str()) != 0) {
      const int error = errno;
      ::unlink(infoPath.c_str());
      return {failure("cannot move it to the trash", error), ""};
    }
    return {"", name};
  }
  return {"the trash holds too many things of that name", ""};
}

}  // namespace players
