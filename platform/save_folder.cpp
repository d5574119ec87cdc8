#include "platform/save_folder.h"

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

bool writable(const std::string& path) {
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

}  // namespace

std::string chooseSaveFolder(const std::string& programFolder,
                             const std::function<std::string()>& dataFolder) {
  const std::string beside = programFolder + "/morupo.ini";
  std::error_code error;
  const bool saveFileThere = std::filesystem::exists(beside, error);
  if (writable(programFolder) || (saveFileThere && writable(beside))) return programFolder;
  const std::string data = dataFolder();
  std::filesystem::create_directories(data, error);
  return data;
}

}  // namespace platform
