#include "platform/save_folder.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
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
  namespace fs = std::filesystem;
  const std::string beside = programFolder + "/morupo.ini";
  std::error_code error;
  const bool installed = fs::exists(programFolder + "/" + InstalledMarker, error);
  const bool saveFileThere = fs::exists(beside, error);
  const bool playerWritesThere = writable(programFolder) || (saveFileThere && writable(beside));
  if (!installed && playerWritesThere) return programFolder;
  const std::string data = dataFolder();
  fs::create_directories(data, error);
  const std::string own = data + "/morupo.ini";
  if (installed && playerWritesThere && saveFileThere && !fs::exists(own, error)) {
    fs::copy_file(beside, own, error);
  }
  return data;
}

std::string runningProgramFolder() {
  // Qt's own answer comes back empty for a name that is not valid in the locale's encoding (an
  // archive unpacked with Shift-JIS names), and the game would look for its files in "/".
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && program.has_parent_path()) return program.parent_path().native();
  return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}

std::string playerDataFolder() {
  return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .toStdString();
}

}  // namespace platform
