#include "report/page_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/file_modes.h"

namespace report {

namespace {

namespace fs = std::filesystem;

// Pages written before the first line said so: the doctype alone, then the head with its title.
constexpr const char* EarlierFirstLine = "<!DOCTYPE html>";
constexpr const char* EarlierSecondLine =
    "<html lang=\"ja\"><head><meta charset=\"utf-8\"><title>MORUPO 学習の記録 / Learning record";

bool isCsvExport(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string first;
  if (!std::getline(in, first)) return false;
  if (!first.empty() && first.back() == '\r') first.pop_back();
  return first == CsvFirstLine;
}

bool isReportPage(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string first, second;
  if (!std::getline(in, first)) return false;
  if (first == PageFirstLine) return true;
  return first == EarlierFirstLine && std::getline(in, second) &&
         second.rfind(EarlierSecondLine, 0) == 0;
}

fs::path comparable(const std::string& path) {
  std::error_code error;
  fs::path p = fs::weakly_canonical(fs::absolute(path, error), error);
  return error ? fs::path(path).lexically_normal() : p;
}

std::string why(const std::string& path, const std::string& reason) { return path + ": " + reason; }

// Why a file must not be written: see refusedPageFile; ours tells a file this program wrote.
std::string refusedFile(const std::string& outPath, const std::vector<std::string>& kept,
                        bool (*ours)(const std::string&), const char* notOurs) {
  if (outPath.empty()) return "the name of the file to write is empty";
  // The name itself: a link at it is refused before anything would follow it.
  struct stat s {};
  const bool exists = ::lstat(outPath.c_str(), &s) == 0;
  if (exists && S_ISLNK(s.st_mode)) return why(outPath, "is a link; name the file itself");
  const fs::path out = comparable(outPath);
  for (const std::string& k : kept) {
    if (out == comparable(k)) return why(outPath, "is a file the game keeps, not a page to write");
  }
  if (!exists) return "";
  if (S_ISDIR(s.st_mode)) return why(outPath, "is a folder");
  if (!S_ISREG(s.st_mode)) return why(outPath, "is not a plain file");
  if (!ours(outPath)) return why(outPath, notOurs);
  return "";
}

}  // namespace

std::string refusedPageFile(const std::string& outPath, const std::vector<std::string>& kept) {
  return refusedFile(outPath, kept, isReportPage,
                     "exists and is no page of the report; choose another name");
}

std::string refusedCsvFile(const std::string& outPath, const std::vector<std::string>& kept) {
  return refusedFile(outPath, kept, isCsvExport,
                     "exists and is no export of the answers; choose another name");
}

namespace {

// Why the page may not be made, by the mode bits as for the save and the record, for root as for
// anyone: a folder made read-only takes no new file, and a file made read-only is not replaced.
std::string modeRefusal(const std::string& outPath) {
  const std::string folder = fs::path(outPath).parent_path().string();
  if (!core::mayWrite(folder.empty() ? "." : folder)) {
    return why(outPath, "its folder is read-only");
  }
  struct stat s {};
  if (::lstat(outPath.c_str(), &s) == 0 && !core::mayWrite(outPath)) {
    return why(outPath, "the file is read-only");
  }
  return "";
}

}  // namespace

std::string writePageFile(const std::string& outPath, const std::string& page) {
  if (std::string refused = modeRefusal(outPath); !refused.empty()) return refused;
  std::string temp = outPath + ".part-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return why(outPath, std::strerror(errno));
  // As any new file of the player's would be made: mkstemp keeps it to its owner alone.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  std::size_t done = 0;
  int error = 0;
  while (done < page.size()) {
    const ssize_t n = ::write(fd, page.data() + done, page.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temp.c_str(), outPath.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return why(outPath, std::string("it could not be written: ") + std::strerror(error));
  }
  return "";
}

}  // namespace report
