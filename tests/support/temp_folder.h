#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

// A fresh, empty folder of its own under the system's temporary folder, removed with everything
// in it when the test is done, so that no test sees another's files.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Writes a file byte for byte; reads one back, or nothing when it is missing.
void writeFile(const std::string& path, std::string_view text);
std::string readFile(const std::string& path);
// The names in a folder, sorted.
std::string listFolder(const std::filesystem::path& folder);

// While one lives, no file may grow past a few bytes: the disk refuses the bytes of a write even
// to root, which permissions cannot do. SIGXFSZ is ignored meanwhile so that the write fails with
// an error instead of killing the test. Keep test output out of its scope.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(unsigned long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  unsigned long oldSoft_ = 0;
  unsigned long oldHard_ = 0;
  void (*oldHandler_)(int) = nullptr;
};

}  // namespace testing_support
