#include "app/report_command.h"

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "app/class_port.h"
#include "app/save_folder.h"
#include "app/single_copy.h"
#include "core/file_names.h"
#include "players/family.h"
#include "record/record_file.h"
#include "report/answers_csv.h"
#include "report/class_page.h"
#include "report/family_report.h"
#include "report/page_file.h"
#include "report/report.h"

namespace app {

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

namespace {

// What each command writes: its refusals, its writer and the words of its failures.
struct Output {
  std::string (*refused)(const std::string&, const std::vector<std::string>&);
  std::string (*write)(const std::string&, const std::string&, const report::ReportOptions&);
  const char* failed;
  bool family;  // a family of two or more gets one page for all, with a page for each child
  bool ofRecords = true;  // false: it reads no player's record, and no player's file is written
};

// The files of the players that no page may be written over.
std::vector<std::string> keptFiles(const std::vector<players::Player>& chosen) {
  std::vector<std::string> kept;
  for (const players::Player& p : chosen) {
    const std::string recordPath = record::recordPathIn(p.folder);
    kept.push_back(recordPath);
    for (const char* suffix : core::RecordCompanionSuffixes) kept.push_back(recordPath + suffix);
    kept.push_back(p.folder + "/" + core::SaveFileName);
    kept.push_back(p.folder + "/" + core::LockFileName);
  }
  return kept;
}

// The players the command reports: the one named, else the whole family. Empty with the reason
// said when the name is no player's, or when a command of one player's record is given a family.
std::vector<players::Player> chosenPlayers(const std::optional<std::string>& player,
                                           const Output& o) {
  const players::Family family(chooseSaveFolder(runningProgramFolder(), playerDataFolder));
  if (player) {
    if (const auto p = family.find(*player)) return {*p};
    std::cerr << o.failed << "there is no player of that name\n";
    return {};
  }
  std::vector<players::Player> all = family.players();
  if (all.size() > 1 && !o.family) {
    std::cerr << o.failed << "the family has several players; name one: --player NAME\n";
    return {};
  }
  return all;
}

int writeOutput(int argc, char* argv[], const std::optional<std::string>& named,
                const std::optional<std::string>& player, const Output& o) {
  QCoreApplication app(argc, argv);  // Qt tells the program's folder where the system cannot
  QCoreApplication::setApplicationName(QStringLiteral("morupo"));
  // The path is used as a file name only, never handed to a shell.
  const std::string out = named ? *named : defaultReportPath();
  if (!named && out.empty()) {
    std::cerr << o.failed << "no home folder to keep it in; name the page: morupo --report "
                             "OUT.html\n";
    return 2;
  }
  const std::vector<players::Player> chosen = chosenPlayers(player, o);
  if (chosen.empty()) return 2;
  const std::vector<std::string> kept = keptFiles(chosen);
  std::vector<std::string> pages{out};
  for (std::size_t i = 0; o.ofRecords && chosen.size() > 1 && i < chosen.size(); ++i) {
    pages.push_back(report::childPagePath(out, chosen[i].name));
  }
  for (const std::string& page : pages) {
    if (const std::string why = o.refused(page, kept); !why.empty()) {
      std::cerr << o.failed << why << "\n";
      return 2;
    }
  }
  const report::ReportOptions options{nowMs(), false};
  std::vector<report::FamilyChild> children;
  for (const players::Player& p : chosen)
    children.push_back({p.name, record::recordPathIn(p.folder), p.level});
  const std::string why = children.size() == 1 || !o.ofRecords
                              ? o.write(children.front().recordPath, out, options)
                              : report::writeFamilyReport(children, out, options);
  if (!why.empty()) {
    std::cerr << o.failed << why << "\n";
    return 1;
  }
  std::error_code error;
  const auto shown = std::filesystem::absolute(out, error);
  std::cout << (error ? out : shown.string()) << "\n";
  return 0;
}

}  // namespace

int runReportCommand(int argc, char* argv[], const std::optional<std::string>& named,
                     const std::optional<std::string>& player) {
  return writeOutput(argc, argv, named, player,
                     {report::refusedPageFile, report::writeReport, "morupo: no report: ", true});
}

namespace {

// The class's rows are on its server, not in the record.
std::string writeClassPages(const std::string&, const std::string& out,
                            const report::ReportOptions& options) {
  return writeClassReport(out, options.nowMs);
}

}  // namespace

int runClassReportCommand(int argc, char* argv[], const std::string& out) {
  return writeOutput(
      argc, argv, out, std::nullopt,
      {report::refusedClassReport, writeClassPages, "morupo: no class report: ", true, false});
}

int runExportCommand(int argc, char* argv[], const std::string& out,
                     const std::optional<std::string>& player) {
  return writeOutput(
      argc, argv, out, player,
      {report::refusedCsvFile, report::writeAnswersCsv, "morupo: no export: ", false});
}

}  // namespace app
