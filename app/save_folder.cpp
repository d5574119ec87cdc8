#include "app/save_folder.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

#include "core/file_modes.h"
#include "core/file_names.h"

namespace app {

namespace {

// By the mode bits, for root as for anyone: a folder or save made read-only is not written.
bool writable(const std::string& path) { return core::mayWrite(path); }

bool absolute(const char* path) { return path && path[0] == '/'; }

// The home folder: HOME where it names one, else the account's own; empty when neither does.
std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); absolute(home)) return home;
  if (const passwd* account = ::getpwuid(::geteuid()); account && absolute(account->pw_dir)) {
    return account->pw_dir;
  }
  return "";
}

// The player's own folders are not QStandardPaths': Qt 6.4 takes a relative XDG_DATA_HOME as it
// is, puts "/" for an unset HOME ("//.cache"), and reads the names as UTF-8 text, so that a home
// named in another encoding would become another folder and the pet saved there would seem lost.
std::string baseFolder(const char* variable, const char* underHome) {
  // A relative value would make the folder depend on where the game was started: it is ignored.
  if (const char* set = std::getenv(variable); absolute(set)) return set;
  const std::string home = homeFolder();
  return home.empty() ? "" : home + "/" + underHome;
}

}  // namespace

std::string chooseSaveFolder(const std::string& programFolder,
                             const std::function<std::string()>& dataFolder) {
  namespace fs = std::filesystem;
  const std::string beside = programFolder + "/" + core::SaveFileName;
  std::error_code error;
  const bool installed = fs::exists(programFolder + "/" + core::InstalledMarker, error);
  const bool saveFileThere = fs::exists(beside, error);
  const bool playerWritesThere = writable(programFolder) || (saveFileThere && writable(beside));
  if (!installed && playerWritesThere) return programFolder;
  const std::string data = dataFolder();
  if (data.empty()) return programFolder;  // no home at all: the save box will say it cannot save
  fs::create_directories(data, error);
  const std::string own = data + "/" + core::SaveFileName;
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

std::string dataHome() { return baseFolder("XDG_DATA_HOME", ".local/share"); }

std::vector<std::string> dataDirs() {
  // Qt reads XDG_DATA_DIRS by the rules: /usr/local/share and /usr/share when it is unset or
  // empty, and a folder that is no absolute path left out. Its list starts with the data home.
  QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
  if (!folders.isEmpty() &&
      folders.front() == QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) {
    folders.removeFirst();
  }
  std::vector<std::string> out;
  for (const QString& folder : folders) out.push_back(QFile::encodeName(folder).toStdString());
  return out;
}

std::string playerDataFolder() {
  const std::string base = dataHome();
  return base.empty() ? "" : base + "/" + core::GameFolderName;
}

std::string playerCacheFolder() {
  const std::string base = baseFolder("XDG_CACHE_HOME", ".cache");
  return base.empty() ? "" : base + "/" + core::GameFolderName;
}

std::string classConfPath() {
  const std::string base = baseFolder("XDG_CONFIG_HOME", ".config");
  std::error_code error;
  const std::string inFolder = std::string("/") + core::GameFolderName + "/" + core::ClassConfName;
  for (const std::string& path : {base.empty() ? "" : base + inFolder, "/etc" + inFolder}) {
    // A link whose file is not there is also taken, so that the class says why it is off.
    if (!path.empty() && std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
      return path;
    }
  }
  return "";
}

}  // namespace app
