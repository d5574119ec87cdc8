// Protection is read from the mode bits, for root as for anyone: a folder made read-only takes no
// report page and no table of answers, and the refusal says why. The record of a missing file is
// written as an empty report, so each writer would make its file if it were let.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "report/answers_csv.h"
#include "report/page_file.h"
#include "report/report.h"
#include "support/as_player.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::listFolder;
using testing_support::TempFolder;

constexpr std::int64_t Now = 1'700'000'000'000;

struct Writer {
  const char* what;
  const char* name;
  std::function<std::string(const std::string& record, const std::string& out)> write;
};

const Writer writers[] = {
    {"a report page", "report.html",
     [](const std::string& record, const std::string& out) {
       return report::writeReport(record, out, {Now, true});
     }},
    {"a table of answers", "answers.csv",
     [](const std::string& record, const std::string& out) {
       return report::writeAnswersCsv(record, out, {Now, true});
     }},
    {"a page alone", "page.html",
     [](const std::string&, const std::string& out) {
       return report::writePageFile(out, std::string(report::PageFirstLine) + "\n");
     }},
};

TEST(ReadOnlyFolder, TakesNoPageAndNoTableAndSaysWhy) {
  for (const Writer& w : writers) {
    TempFolder folder;
    const std::string record = folder.file("morupo-record.sqlite");
    const std::string shut = folder.file("shut");
    fs::create_directory(shut);
    // Where it may write, it does: the case would show nothing otherwise.
    EXPECT_EQ(w.write(record, folder.file(w.name)), "") << w.what;
    EXPECT_TRUE(fs::exists(folder.file(w.name))) << w.what;
    fs::permissions(shut, testing_support::modes::readAndEnter);
    const std::string why = w.write(record, shut + "/" + w.name);
    fs::permissions(shut, fs::perms::all);
    EXPECT_NE(why.find("read-only"), std::string::npos) << w.what << ": " << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << w.what << ": not one line";
    EXPECT_EQ(listFolder(shut), "") << w.what << ": written into a read-only folder";
  }
}

}  // namespace
