#include "platform/report_command.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

#include "platform/save_folder.h"
#include "record/report.h"

namespace platform {

namespace {

std::string defaultReportPath() {
  const std::string cache =
      QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
          .toStdString();
  std::error_code error;
  std::filesystem::create_directories(cache, error);
  return cache + "/report.html";
}

std::int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string recordPathIn(const std::string& saveFolder) {
  return saveFolder + "/morupo-record.sqlite";
}

std::optional<int> runReportCommand(int argc, char* argv[]) {
  if (argc < 2 || std::string_view(argv[1]) != "--report") return std::nullopt;
  if (argc > 3) {
    std::cerr << "usage: morupo --report [OUT.html]\n";
    return 2;
  }
  QCoreApplication app(argc, argv);  // the standard folders follow the application's name
  QCoreApplication::setApplicationName(QStringLiteral("morupo"));
  // The path is used as a file name only, never handed to a shell.
  const std::string out = argc == 3 ? std::string(argv[2]) : defaultReportPath();
  const std::string recordPath =
      recordPathIn(chooseSaveFolder(runningProgramFolder(), playerDataFolder));
  if (const std::string why = record::writeReport(recordPath, out, {nowMs(), false});
      !why.empty()) {
    std::cerr << "morupo: no report: " << why << "\n";
    return 1;
  }
  std::error_code error;
  const auto shown = std::filesystem::absolute(out, error);
  std::cout << (error ? out : shown.string()) << "\n";
  return 0;
}

}  // namespace platform
