#include "platform/report_command.h"

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "platform/class_port.h"
#include "platform/save_folder.h"
#include "platform/single_copy.h"
#include "record/answers_csv.h"
#include "record/class_page.h"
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

namespace {

// What each command writes: its refusals, its writer and the words of its failures.
struct Output {
  std::string (*refused)(const std::string&, const std::vector<std::string>&);
  std::string (*write)(const std::string&, const std::string&, const record::ReportOptions&);
  const char* failed;
};

int writeOutput(int argc, char* argv[], const std::optional<std::string>& named, const Output& o) {
  QCoreApplication app(argc, argv);  // Qt tells the program's folder where the system cannot
  QCoreApplication::setApplicationName(QStringLiteral("morupo"));
  // The path is used as a file name only, never handed to a shell.
  const std::string out = named ? *named : defaultReportPath();
  if (out.empty()) {
    std::cerr << o.failed << "no home folder to keep it in; name the page: morupo --report "
                             "OUT.html\n";
    return 2;
  }
  const std::string saveFolder = chooseSaveFolder(runningProgramFolder(), playerDataFolder);
  const std::string recordPath = recordPathIn(saveFolder);
  const std::vector<std::string> kept{recordPath, recordPath + "-wal", recordPath + "-shm",
                                      recordPath + "-journal", saveFolder + "/morupo.ini",
                                      saveFolder + "/" + SingleCopy::LockFileName};
  if (const std::string why = o.refused(out, kept); !why.empty()) {
    std::cerr << o.failed << why << "\n";
    return 2;
  }
  if (const std::string why = o.write(recordPath, out, {nowMs(), false}); !why.empty()) {
    std::cerr << o.failed << why << "\n";
    return 1;
  }
  std::error_code error;
  const auto shown = std::filesystem::absolute(out, error);
  std::cout << (error ? out : shown.string()) << "\n";
  return 0;
}

}  // namespace

int runReportCommand(int argc, char* argv[], const std::optional<std::string>& named) {
  return writeOutput(argc, argv, named,
                     {record::refusedPageFile, record::writeReport, "morupo: no report: "});
}

namespace {

// The class's rows are on its server, not in the record.
std::string writeClassPages(const std::string&, const std::string& out,
                            const record::ReportOptions& options) {
  return writeClassReport(out, options.nowMs);
}

}  // namespace

int runClassReportCommand(int argc, char* argv[], const std::string& out) {
  return writeOutput(argc, argv, out,
                     {record::refusedClassReport, writeClassPages, "morupo: no class report: "});
}

int runExportCommand(int argc, char* argv[], const std::string& out) {
  return writeOutput(argc, argv, out,
                     {record::refusedCsvFile, record::writeAnswersCsv, "morupo: no export: "});
}

}  // namespace platform
