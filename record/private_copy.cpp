#include "record/private_copy.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "core/file_modes.h"
#include "record/db.h"

namespace record {

namespace {

namespace fs = std::filesystem;

// A copy of a read-only record is still rolled into and indexed in its own folder.
constexpr fs::perms OwnerReadWrite = fs::perms::owner_read | fs::perms::owner_write;

// What changes when a file is written: its size and its time of change, to the nanosecond.
bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
         a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

}  // namespace

std::vector<std::string> plainJournalsOf(const std::string& path) {
  std::vector<std::string> found;
  for (const char* suffix : JournalSuffixes) {
    if (core::fileKind(path + suffix) == core::FileKind::Plain) found.emplace_back(suffix);
  }
  return found;
}

PrivateCopy::PrivateCopy(const std::string& path, const std::vector<std::string>& suffixes) {
  std::error_code error;
  std::string folder = (fs::temp_directory_path(error) / "morupo-record-XXXXXX").string();
  if (error || ::mkdtemp(folder.data()) == nullptr) {
    reason_ = "no private folder could be made to read it with its journal";
    return;
  }
  folder_ = folder;
  // The game commits about once a second and checkpoints rarely: a few tries are plenty.
  for (int attempt = 0; attempt < 5 && path_.empty(); ++attempt) {
    if (copyOnce(path, suffixes)) {
      path_ = folder_ + "/record.sqlite";
      reason_.clear();
    }
  }
  if (path_.empty() && reason_.empty()) reason_ = "it changed every time it was copied to be read";
}

PrivateCopy::~PrivateCopy() {
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

// The record first, then its journals, and the record again unchanged: a journal is written
// before the pages it covers, and the WAL only grows until a checkpoint writes the record.
bool PrivateCopy::copyOnce(const std::string& path, const std::vector<std::string>& suffixes) {
  struct stat before {}, after {};
  if (::stat(path.c_str(), &before) != 0) return false;
  std::error_code error;
  const std::string copy = folder_ + "/record.sqlite";
  const auto options = fs::copy_options::overwrite_existing;
  fs::copy_file(path, copy, options, error);
  for (const std::string& suffix : suffixes) {
    if (!error) fs::copy_file(path + suffix, copy + suffix, options, error);
    if (!error) fs::permissions(copy + suffix, OwnerReadWrite, error);
  }
  if (!error) fs::permissions(copy, OwnerReadWrite, error);
  if (error) {
    reason_ = "it could not be copied to be read with its journal: " + error.message();
    return false;
  }
  return ::stat(path.c_str(), &after) == 0 && sameFile(before, after);
}

}  // namespace record
