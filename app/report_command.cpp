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

// Every file the game keeps for the family, whether it is there yet or not: the family's own file,
// and each player's save, record with the files SQLite keeps beside it, and lock. No page is
// written over one of them, of a player reported or of any other, so that no page stands where the
// game would later take it for a file of its own.
std::vector<std::string> keptFiles(const players::Family& family) {
  std::vector<std::string> kept{family.saveFolder() + "/" + core::FamilyFileName};
  for (const players::Player& p : family.players()) {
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
std::vector<players::Player> chosenPlayers(const players::Family& family,
                                           const std::optional<std::string>& player,
                                           const Output& o) {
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

// Why a page of the command may not be written where it would go (the page named, and with a
// family's page each child's), or empty when none is refused.
std::string refusedPages(const std::string& out, const std::vector<report::FamilyChild>& children,
                         const std::vector<std::string>& kept, const Output& o) {
  std::vector<std::string> pages{out};
  if (o.ofRecords && children.size() > 1) {
    for (std::string& page : report::childPagePaths(out, children))
      pages.push_back(std::move(page));
  }
  for (const std::string& page : pages) {
    if (std::string why = o.refused(page, kept); !why.empty()) return why;
  }
  return "";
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
  const players::Family family(chooseSaveFolder(runningProgramFolder(), playerDataFolder));
  const std::vector<players::Player> chosen = chosenPlayers(family, player, o);
  if (chosen.empty()) return 2;
  std::vector<report::FamilyChild> children;
  for (const players::Player& p : chosen)
    children.push_back({p.name, record::recordPathIn(p.folder), p.level});
  if (const std::string why = refusedPages(out, children, keptFiles(family), o); !why.empty()) {
    std::cerr << o.failed << why << "\n";
    return 2;
  }
  const report::ReportOptions options{nowMs(), false};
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

// The class --class named, for the one report this run writes.
std::string askedClass;

// The class's rows are on its server, not in the record.
std::string writeClassPages(const std::string&, const std::string& out,
                            const report::ReportOptions& options) {
  return writeClassReport(out, options.nowMs, askedClass);
}

}  // namespace

int runClassReportCommand(int argc, char* argv[], const std::string& out,
                          const std::string& group) {
  askedClass = group;
  return writeOutput(
      argc, argv, out, std::nullopt,
      {report::refusedClassReport, writeClassPages, "morupo: no class report: ", true, false});
}

namespace {

// The district's figures are on its server, not in any record.
std::string writeDistrictPage(const std::string&, const std::string& out,
                              const report::ReportOptions& options) {
  return writeDistrictReport(out, options.nowMs);
}

}  // namespace

int runDistrictReportCommand(int argc, char* argv[], const std::string& out) {
  return writeOutput(
      argc, argv, out, std::nullopt,
      {report::refusedPageFile, writeDistrictPage, "morupo: no district report: ", true, false});
}

int runExportCommand(int argc, char* argv[], const std::string& out,
                     const std::optional<std::string>& player) {
  return writeOutput(
      argc, argv, out, player,
      {report::refusedCsvFile, report::writeAnswersCsv, "morupo: no export: ", false});
}

}  // namespace app
