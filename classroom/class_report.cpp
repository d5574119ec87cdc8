#include "classroom/class_report.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <optional>

#include "classroom/class_reading.h"
#include "classroom/pg.h"
#include "record/calendar.h"
#include "record/report_data.h"
#include "record/row_reader.h"
#include "report/class_page.h"
#include "report/page_file.h"
#include "report/report_page.h"

namespace classroom {

using namespace record;
using namespace report;

namespace {

// Makes the folder unless it is there; empty when it is there as a folder of its own.
std::string makeFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST) {
    struct stat s {};
    if (::lstat(folder.c_str(), &s) == 0 && S_ISDIR(s.st_mode)) return "";
    return folder + ": is not a folder";
  }
  return folder + ": " + std::strerror(errno);
}

// Each pupil's rows into a report of their own, written as the pupil's rows end.
class PupilPages {
 public:
  PupilPages(std::string folder, Calendar calendar, std::int64_t nowMs)
      : folder_(std::move(folder)), calendar_(calendar), nowMs_(nowMs) {}

  void row(const ClassPupil& pupil, const RecordRow& row) {
    if (of_ != &pupil) {
      data_ = {};
      reader_.emplace(calendar_, nowMs_, data_);
      of_ = &pupil;
    }
    reader_->row(row);
  }

  // The folder is made with the first page, once the server has taken the role as a teacher's.
  std::string end(ClassPupil& pupil) {
    if (of_ != &pupil) data_ = {};  // a pupil without rows
    pupil.answersEver = data_.answers;
    const std::string path = folder_ + "/" + pupilPageName(pupil.role);
    if (!made_) failed_ = makeFolder(folder_);
    made_ = true;
    if (failed_.empty()) failed_ = refusedPageFile(path, {});
    if (failed_.empty()) {
      failed_ = writePageFile(path, reportPage(data_, calendar_, nowMs_, pupil.shownName()));
    }
    of_ = nullptr;
    reader_.reset();
    data_ = {};
    return failed_;
  }
  // Why a page could not be written, or empty.
  const std::string& failed() const { return failed_; }

 private:
  std::string folder_;
  Calendar calendar_;  // its own: a calendar keeps the last day it was asked for
  std::int64_t nowMs_;
  const ClassPupil* of_ = nullptr;  // whose rows data_ holds
  ReportData data_;
  std::optional<RowReader> reader_;
  bool made_ = false;
  std::string failed_;
};

}  // namespace

ClassWeeks weeksOf(const Calendar& calendar, std::int64_t nowMs) {
  ClassWeeks w;
  w.thisWeekDay = mondayOf(calendar.dayOf(nowMs));
  w.weekBeforeDay = w.thisWeekDay - 7;
  w.weekBeforeMs = calendar.startOf(w.weekBeforeDay);
  w.thisWeekMs = calendar.startOf(w.thisWeekDay);
  w.nextWeekMs = calendar.startOf(w.thisWeekDay + 7);
  return w;
}

namespace {

// The report read from one server; byServer when the server failed it.
SourceRead writeFrom(const std::string& connection, const std::string& outPath,
                     const ReportOptions& options, const std::string& group) {
  const Calendar calendar{options.utc};
  Pg server = Pg::connect(connection, std::chrono::steady_clock::now() + std::chrono::seconds(10));
  if (!server.ok()) return {"the class server cannot be reached: " + server.error(), true};
  const std::string folder = pupilsFolderOf(outPath);
  ClassData data;
  data.weeks = weeksOf(calendar, options.nowMs);
  // Each slice of the class writes its pupils' pages on its own thread.
  std::deque<PupilPages> pages;
  const auto readingOf = [&](std::size_t) {
    PupilPages& slice = pages.emplace_back(folder, calendar, options.nowMs);
    return ClassReading{
        [&slice](const ClassPupil& pupil, const RecordRow& row) { slice.row(pupil, row); },
        [&slice](ClassPupil& pupil) { return slice.end(pupil); }};
  };
  if (std::string why = readClass(server, connection, group, data, readingOf); !why.empty()) {
    for (const PupilPages& slice : pages) {
      if (!slice.failed().empty()) return {slice.failed(), false};
    }
    return {"the class server: " + why, true};
  }
  return {writePageFile(outPath, classPage(data, calendar, options.nowMs, folder)), false};
}

}  // namespace

std::string writeClassReport(const std::string& connection, const std::string& outPath,
                             const ReportOptions& options, const std::string& group) {
  return writeFrom(connection, outPath, options, group).why;
}

std::string writeClassReport(const ReportServers& servers, const std::string& outPath,
                             const ReportOptions& options, const std::string& group,
                             std::ostream& err) {
  return readFromReportSource(
      servers,
      [&](const std::string& connection) { return writeFrom(connection, outPath, options, group); },
      err);
}

}  // namespace classroom
