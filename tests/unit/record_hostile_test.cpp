// Record files made by someone else: a crafted schema never runs as code in the game or the
// report, a file of a later version is not touched, times and durations no clock could give are
// left out of the report, and the report never writes over a file it did not write.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "record/record_file.h"
#include "record/sqlite_record.h"
#include "report/page_file.h"
#include "report/report.h"
#include "support/as_player.h"
#include "support/record_clock.h"
#include "support/record_rows.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

constexpr std::int64_t Now = 1'715'677'200'000;  // 2024-05-14 09:00:00 UTC

// Runs SQL on a file with SQLite's defaults, as a hostile tool would make it.
void craft(const std::string& path, const std::string& sql) {
  ASSERT_EQ(testing_support::runSql(path, sql), "");
}

// A record of the game's own, with one start row.
void genuine(const std::string& path) {
  testing_support::RecordClock clock;
  record::SqliteRecord r(path, clock.clock());
  r.happened(core::LearningRecord::Event::Start, 1, 1);
}

constexpr const char* EndlessQuery =
    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT max(x) FROM c";

std::vector<std::string> asideOf(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder.path())) {
    const std::string name = e.path().filename().string();
    if (name.starts_with("morupo-record.sqlite.broken-") && !name.ends_with("-wal") &&
        !name.ends_with("-shm")) {
      names.push_back(e.path().string());
    }
  }
  return names;
}

struct Crafted {
  const char* name;
  void (*make)(const std::string& path);
};

const Crafted schemasThatWouldRun[] = {
    {"an endless view as the version table",
     [](const std::string& p) {
       genuine(p);
       craft(p, std::string("DROP TABLE schema_version; CREATE VIEW schema_version AS ") +
                    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                    "SELECT x AS version FROM c");
     }},
    {"an endless query after every insert",
     [](const std::string& p) {
       genuine(p);
       craft(p, std::string("CREATE TRIGGER t AFTER INSERT ON entries BEGIN ") + EndlessQuery +
                    "; END");
     }},
    {"a trigger that deletes the old rows",
     [](const std::string& p) {
       genuine(p);
       craft(p, "CREATE TRIGGER t AFTER INSERT ON entries BEGIN "
                "DELETE FROM entries WHERE id < new.id; END");
     }},
    {"an endless view over the entries",
     [](const std::string& p) {
       genuine(p);
       craft(p, std::string("ALTER TABLE entries RENAME TO e; CREATE VIEW entries AS SELECT * ") +
                    "FROM e, (" + EndlessQuery + ")");
     }},
    {"tables of another program and no version",
     [](const std::string& p) { craft(p, "CREATE TABLE notes(text); INSERT INTO notes VALUES ('x')"); }},
};

// The game moves such a file aside, untouched, and begins a record of its own that keeps every
// row; the report of such a file says what it is and ends at once.
TEST(HostileRecord, ASchemaThatWouldRunIsMovedAsideAndNeverRuns) {
  for (const Crafted& c : schemasThatWouldRun) {
    TempFolder folder;
    const std::string path = folder.file("morupo-record.sqlite");
    c.make(path);
    const auto started = std::chrono::steady_clock::now();
    const std::string why = report::writeReport(path, folder.file("r.html"), {Now, true});
    EXPECT_NE(why, "") << c.name << ": the report read it";
    const std::string before = readFile(path);
    std::ostringstream log;
    {
      testing_support::RecordClock clock;
      record::SqliteRecord r(path, clock.clock(), log);
      ASSERT_TRUE(r.working()) << c.name << ": " << log.str();
      for (int i = 0; i < 3; ++i) r.happened(core::LearningRecord::Event::Drink, 1, 1);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << c.name;
    const auto aside = asideOf(folder);
    ASSERT_EQ(aside.size(), 1u) << c.name << ": " << log.str();
    EXPECT_EQ(readFile(aside[0]), before) << c.name << ": the crafted file was written";
    EXPECT_EQ(testing_support::recordRows(path).size(), 3u) << c.name;
  }
}

// The game opens the record and tries to keep a row; the file must stay byte for byte, alone in
// its folder. What the game said is returned.
std::string openedAndLeft(const TempFolder& folder, const std::string& path) {
  const std::string before = readFile(path);
  std::ostringstream log;
  {
    record::SqliteRecord r(path, record::Clock::system(), log);
    EXPECT_FALSE(r.working());
    r.happened(core::LearningRecord::Event::Start, 1, 1);
  }
  EXPECT_TRUE(readFile(path) == before) << "the file was written";
  EXPECT_EQ(testing_support::listFolder(folder.path()), "morupo-record.sqlite");
  return log.str();
}

// A later version's file in the rollback journal's mode, and one with a version table alone: the
// game reads their version and writes nothing, not even the journal mode in the header.
TEST(HostileRecord, AFileOfALaterVersionIsLeftByteForByte) {
  TempFolder folder;
  const std::string path = folder.file("morupo-record.sqlite");
  craft(path,
        "PRAGMA journal_mode=DELETE; CREATE TABLE schema_version(version INTEGER NOT NULL);"
        "INSERT INTO schema_version VALUES (" +
            std::to_string(record::SchemaVersion + 1) + "); CREATE TABLE answers(x)");
  const std::string log = openedAndLeft(folder, path);
  EXPECT_NE(log.find("later version"), std::string::npos) << log;
}

// Versions past the game's own, however large: each is a later version's file, read as the
// number it is (not cut to 32 bits), left byte for byte and never renamed or written.
struct LaterVersion {
  const char* name;
  std::int64_t version;
};

const LaterVersion laterVersions[] = {
    {"next", record::SchemaVersion + 1},
    {"two_to_the_31", std::int64_t{1} << 31},
    {"two_to_the_32_plus_3", (std::int64_t{1} << 32) + 3},
    {"largest", INT64_MAX},
};

class LaterVersions : public testing::TestWithParam<LaterVersion> {};

TEST_P(LaterVersions, AreLeftAlone) {
  TempFolder folder;
  const std::string path = folder.file("morupo-record.sqlite");
  genuine(path);
  craft(path, "UPDATE schema_version SET version = " + std::to_string(GetParam().version));
  const std::string log = openedAndLeft(folder, path);
  EXPECT_NE(log.find("later version of the game (schema " + std::to_string(GetParam().version) +
                     ")"),
            std::string::npos)
      << log;
}

INSTANTIATE_TEST_SUITE_P(Record, LaterVersions, testing::ValuesIn(laterVersions),
                         [](const auto& info) { return std::string(info.param.name); });

// What is not a plain file is never opened: no journal is made beside a link to a FIFO (the test's
// own, not the machine's devices) or beside the FIFO, and a FIFO does not hold the report up.
TEST(HostileRecord, ARecordThatIsNoPlainFileIsNotUsed) {
  TempFolder folder;
  const std::string fifo = folder.file("fifo.sqlite");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string link = folder.file("morupo-record.sqlite");
  fs::create_symlink(fifo, link);
  {
    std::ostringstream log;
    record::SqliteRecord r(link, record::Clock::system(), log);
    EXPECT_FALSE(r.working());
    r.happened(core::LearningRecord::Event::Start, 1, 1);
  }
  EXPECT_EQ(testing_support::listFolder(folder.path()), "fifo.sqlite morupo-record.sqlite");
  EXPECT_NE(report::writeReport(fifo, folder.file("r.html"), {Now, true}), "");
}

// A record in a shared folder that its reader may not write, where SQLite cannot make the index
// of its journal: the report reads it all the same.
TEST(HostileRecord, ARecordInAReadOnlyFolderIsReported) {
  TempFolder shared, mine;
  const std::string path = shared.file("morupo-record.sqlite");
  genuine(path);
  fs::permissions(shared.path(), testing_support::modes::readAndEnter);
  fs::permissions(mine.path(), fs::perms::all);
  const int reported = testing_support::asPlayer([&] {
    return report::writeReport(path, mine.file("r.html"), {Now, true}).empty() ? 0 : 1;
  });
  fs::permissions(shared.path(), fs::perms::all);
  EXPECT_EQ(reported, 0);
  EXPECT_NE(readFile(mine.file("r.html")).find("答え 0"), std::string::npos);
  EXPECT_EQ(testing_support::listFolder(shared.path()), "morupo-record.sqlite");
}

// Rows no clock could have written are counted, left out and said; the rest are reported.
TEST(HostileRecord, RowsWithImpossibleTimesAreLeftOutAndCounted) {
  TempFolder folder;
  const std::string path = folder.file("morupo-record.sqlite");
  genuine(path);  // one start row at Now
  const std::string answer =
      "INSERT INTO entries(at_ms, kind, operation, first, second, expected, typed, right, "
      "answer_ms, in_phrase, age, level, shown) VALUES ";
  craft(path,
        answer + "(" + std::to_string(Now + 1000) +
            ", 'answer', '×', 7, 8, 56, '56', 1, "
            "2500, 1, 1, 1, 1);" +
            answer + "(-9223372036854775808, 'answer', '×', 7, 8, 56, '5', 0, 10, 1, 1, 1, 1);" +
            answer + "(9223372036854775807, 'answer', '×', 7, 8, 56, '5', 0, 10, 1, 1, 1, 1);" +
            answer + "(946684799999, 'answer', '×', 7, 8, 56, '5', 0, 10, 1, 1, 1, 1);" + answer +
            "(" + std::to_string(Now + 5000 + 86'400'001) +  // a day past now
            ", 'answer', '×', 7, 8, 56, '5', 0, 10, 1, 1, 1, 1);" + answer + "(" +
            std::to_string(Now + 2000) +
            ", 'answer', '×', 7, 8, 56, '5', 0, 1000000000000000, 1, 1, 1, 1);" + answer + "(" +
            std::to_string(Now + 3000) + ", 'answer', '×', 7, 8, 56, '5', 0, -1, 1, 1, 1, 1);");
  ASSERT_EQ(report::writeReport(path, folder.file("r.html"), {Now + 5000, true}), "");
  const std::string page = readFile(folder.file("r.html"));
  EXPECT_NE(page.find("答え 1、正解 1（100%）"), std::string::npos) << "only the sane answer counts";
  EXPECT_NE(page.find("6 rows with an impossible time or duration were left out"),
            std::string::npos);
  EXPECT_EQ(page.find("-292275055"), std::string::npos);
  EXPECT_NE(page.find("7 × 8: 1 of 1 right, median 2.5 s"), std::string::npos);
}

// The report writes a new name, or a page it wrote before, and nothing else: not the record, its
// journal or the save, not a link, a folder or a file of the player's. A refused file keeps its
// bytes.
TEST(ReportPageFile, OnlyANewNameOrAnEarlierPageIsWritten) {
  TempFolder folder;
  const std::string record = folder.file("morupo-record.sqlite");
  const std::string save = folder.file("morupo.ini");
  genuine(record);
  writeFile(save, "[data]\ntsei= 16\n");
  writeFile(folder.file("notes.txt"), "a child's notes\n");
  fs::create_symlink(folder.file("notes.txt"), folder.file("link.html"));
  fs::create_directory(folder.file("folder.html"));
  writeFile(folder.file("earlier.html"),
            "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\"><title>MORUPO "
            "学習の記録 / Learning record</title>...");
  const std::vector<std::string> kept{record, record + "-wal", record + "-shm", save};
  const struct {
    const char* name;
    bool written;
  } cases[] = {
      {"new.html", true},          {"earlier.html", true},          {"morupo-record.sqlite", false},
      {"morupo-record.sqlite-wal", false}, {"morupo-record.sqlite-shm", false},
      {"morupo.ini", false},       {"notes.txt", false},            {"link.html", false},
      {"folder.html", false},      {"./sub/../morupo.ini", false},  {"new.html", true},
  };
  fs::create_directory(folder.file("sub"));
  for (const auto& c : cases) {
    const std::string out = folder.file(c.name);
    const std::string before = readFile(out);
    const std::string refused = report::refusedPageFile(out, kept);
    EXPECT_EQ(refused.empty(), c.written) << c.name << ": " << refused;
    if (refused.empty()) {
      ASSERT_EQ(report::writeReport(record, out, {Now, true}), "") << c.name;
      EXPECT_TRUE(readFile(out).starts_with(report::PageFirstLine)) << c.name;
    } else {
      EXPECT_EQ(readFile(out), before) << c.name;
    }
  }
  EXPECT_EQ(readFile(folder.file("notes.txt")), "a child's notes\n");
  EXPECT_TRUE(fs::is_symlink(folder.file("link.html")));
  for (const auto refused : {report::refusedPageFile, report::refusedCsvFile}) {
    EXPECT_EQ(refused("", kept), "the name of the file to write is empty");
  }
}

// A page that cannot be written part-way leaves the page before it whole, and no part behind.
TEST(ReportPageFile, AFailedWriteLeavesTheEarlierPageWhole) {
  TempFolder folder;
  fs::permissions(folder.path(), fs::perms::all);
  const std::string out = folder.file("report.html");
  ASSERT_EQ(report::writePageFile(out, std::string(report::PageFirstLine) + "\nold"), "");
  fs::permissions(folder.path(), testing_support::modes::readAndEnter);
  const int failed = testing_support::asPlayer(
      [&] { return report::writePageFile(out, "new").empty() ? 0 : 1; });
  fs::permissions(folder.path(), fs::perms::all);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(readFile(out), std::string(report::PageFirstLine) + "\nold");
  EXPECT_EQ(testing_support::listFolder(folder.path()), "report.html");
}

// A disk that takes only part of the page (here the limit on a file's size, its signal ignored as
// a full disk gives no signal): the page before it stays whole and no part is left behind.
TEST(ReportPageFile, APageTheDiskCannotHoldLeavesTheEarlierPageAndNoPart) {
  TempFolder folder;
  const std::string out = folder.file("report.html");
  const std::string old = std::string(report::PageFirstLine) + "\nold";
  ASSERT_EQ(report::writePageFile(out, old), "");
  const pid_t child = ::fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &small);
    const std::string page = std::string(report::PageFirstLine) + "\n" + std::string(100000, 'x');
    ::_exit(report::writePageFile(out, page).empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "a page cut short was reported as written";
  EXPECT_EQ(readFile(out), old);
  EXPECT_EQ(testing_support::listFolder(folder.path()), "report.html");
}

// A page is made as any new file of the player's: by the umask, not kept to its owner alone.
TEST(ReportPageFile, APageTakesTheModeTheUmaskGives) {
  const std::pair<mode_t, fs::perms> cases[] = {
      {022, fs::perms(0644)}, {002, fs::perms(0664)}, {077, fs::perms(0600)}};
  for (const auto& [mask, mode] : cases) {
    TempFolder folder;
    const std::string out = folder.file("report.html");
    const mode_t before = ::umask(mask);
    const std::string written = report::writePageFile(out, std::string(report::PageFirstLine));
    ::umask(before);
    ASSERT_EQ(written, "");
    EXPECT_EQ(fs::status(out).permissions(), mode) << "umask " << std::oct << mask;
  }
}

}  // namespace
