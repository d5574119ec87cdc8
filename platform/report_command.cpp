#include "platform/report_command.h"

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/save_folder.h"
#include "platform/single_copy.h"
#include "record/answers_csv.h"
#include "record/page_file.h"
#include "record/report.h"

namespace platform {

namespace {

// Empty when there is no home folder to keep a cache in.
std::string defaultReportPath() {
  const std::string cache = playerCacheFolder();
  if (cache.empty()) return "";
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
  if (argc < 2) return std::nullopt;
  const std::string_view command = argv[1];
  const bool csv = command == "--export-csv";
  if (command != "--report" && !csv) return std::nullopt;
  if (argc > 3 || (csv && argc != 3)) {
    std::cerr << "usage: morupo --report [OUT.html], or morupo --export-csv OUT.csv\n";
    return 2;
  }
  QCoreApplication app(argc, argv);  // Qt tells the program's folder where the system cannot
  QCoreApplication::setApplicationName(QStringLiteral("morupo"));
  const char* what = csv ? "morupo: no export: " : "morupo: no report: ";
  // The path is used as a file name only, never handed to a shell.
  const std::string out = argc == 3 ? std::string(argv[2]) : defaultReportPath();
  if (out.empty()) {
    std::cerr << what << "no home folder to keep it in; name the page: morupo --report OUT.html\n";
    return 2;
  }
  const std::string saveFolder = chooseSaveFolder(runningProgramFolder(), playerDataFolder);
  const std::string recordPath = recordPathIn(saveFolder);
  const std::vector<std::string> kept{recordPath, recordPath + "-wal", recordPath + "-shm",
                                      recordPath + "-journal", saveFolder + "/morupo.ini",
                                      saveFolder + "/" + SingleCopy::LockFileName};
  const auto refused = csv ? record::refusedCsvFile : record::refusedPageFile;
  if (const std::string why = refused(out, kept); !why.empty()) {
    std::cerr << what << why << "\n";
    return 2;
  }
  const auto write = csv ? record::writeAnswersCsv : record::writeReport;
  if (const std::string why = write(recordPath, out, {nowMs(), false}); !why.empty()) {
    std::cerr << what << why << "\n";
    return 1;
  }
  std::error_code error;
  const auto shown = std::filesystem::absolute(out, error);
  std::cout << (error ? out : shown.string()) << "\n";
  return 0;
}

}  // namespace platform
