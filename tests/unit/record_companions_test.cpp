// A journal or WAL beside the record that another database left there: the game never rolls it
// into the record. The record keeps its rows and its id, and the journal that is not its own is
// kept aside under a name no database takes, with a line on the log.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "record/record_file.h"
#include "record/sqlite_record.h"
#include "support/record_clock.h"
#include "support/record_rows.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using record::Journal;
using testing_support::readFile;
using testing_support::TempFolder;

// Answers to first + 1 for first from 1 to count, kept by the game's own record.
void answer(record::SqliteRecord& r, int count, int first) {
  for (int i = 0; i < count; ++i) {
    r.answered({"＋", first + i, 1, first + i + 1, std::to_string(first + i + 1), true, true, true,
                1, 0});
  }
  r.flush();
}

// A record of such answers, kept by the game and closed; returned, the bytes of the WAL it had
// while it was open (empty with the rollback journal).
std::string keptRecord(const std::string& path, Journal journal, int count, int first) {
  testing_support::RecordClock clock;
  record::SqliteRecord r(path, clock.clock(), std::cerr, journal);
  answer(r, count, first);
  return journal == Journal::Wal ? readFile(path + "-wal") : "";
}

std::vector<std::string> answerRows(int count, int first) {
  std::vector<std::string> rows;
  for (int i = 0; i < count; ++i) {
    const std::string sum = std::to_string(first + i + 1);
    rows.push_back("answer ＋ " + std::to_string(first + i) + ",1=" + sum + " '" + sum +
                   "' right - phrase age1 L0");
  }
  return rows;
}

// The files in the folder whose names begin so, with their bytes.
std::vector<std::string> named(const TempFolder& folder, const std::string& start) {
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(folder.path())) {
    if (e.path().filename().string().starts_with(start)) found.push_back(e.path().string());
  }
  return found;
}

// The record holds its own answers, the one the game added after them, and its own id.
void expectOwnRows(const std::string& path, int count, const std::string& id) {
  std::vector<std::string> rows = answerRows(count, 1);
  rows.push_back(answerRows(1, 100)[0]);
  EXPECT_EQ(testing_support::recordRows(path), rows);
  EXPECT_EQ(testing_support::recordId(path), id);
}

// The journal that was not the record's is kept byte for byte under a name no database takes,
// that name is on the log, and nothing is left at the journal's own name once the game is done.
void expectKeptAside(const TempFolder& folder, const std::string& suffix, const std::string& bytes,
                     const std::string& log) {
  const std::string path = folder.file("morupo-record.sqlite");
  const auto aside = named(folder, "morupo-record.sqlite" + suffix + ".broken-");
  ASSERT_EQ(aside.size(), 1u) << testing_support::listFolder(folder.path());
  EXPECT_TRUE(readFile(aside[0]) == bytes) << "the journal kept aside was changed";
  EXPECT_NE(log.find("is kept as " + aside[0]), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(path + suffix));
}

// What the game does with a record when the companion file is beside it at open: it adds one
// answer, and its log is returned.
std::string playOn(const std::string& path, Journal journal) {
  std::ostringstream log;
  testing_support::RecordClock clock;
  record::SqliteRecord r(path, clock.clock(), log, journal);
  EXPECT_TRUE(r.working()) << log.str();
  answer(r, 1, 100);
  return log.str();
}

// The hot rollback journal of an unrelated database: its transaction is open while the journal is
// copied, as a crash would have left it. Its cache of two pages spills, so that a synced journal
// has been synced (until then its header is blank and no database rolls it back); an unsynced one
// says that all of it is to be rolled back.
std::string foreignHotJournal(const TempFolder& folder, bool synced) {
  const std::string other = folder.file("other.sqlite");
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
  const std::string setup = std::string("PRAGMA journal_mode=DELETE; PRAGMA synchronous=") +
                            (synced ? "FULL" : "OFF") +
                            "; CREATE TABLE notes(text); INSERT INTO notes SELECT"
                            " hex(randomblob(300)) FROM (SELECT 1 UNION SELECT 2 UNION SELECT 3);"
                            " PRAGMA cache_size=2; BEGIN; UPDATE notes SET text = 'changed';"
                            " INSERT INTO notes SELECT hex(randomblob(3000)) FROM notes,"
                            " (SELECT 1 UNION SELECT 2 UNION SELECT 3 UNION SELECT 4)";
  EXPECT_EQ(sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  const std::string journal = readFile(other + "-journal");
  sqlite3_close(db);
  fs::remove(other);
  fs::remove(other + "-journal");
  return journal;
}

struct JournalCase {
  const char* name;
  Journal journal;  // the record's own
  bool synced;      // of the foreign journal
};

const JournalCase Journals[] = {
    {"rollback_record_unsynced_journal", Journal::Rollback, false},
    {"rollback_record_synced_journal", Journal::Rollback, true},
    {"wal_record_unsynced_journal", Journal::Wal, false},
    {"wal_record_synced_journal", Journal::Wal, true},
};

class ForeignJournals : public testing::TestWithParam<JournalCase> {};

TEST_P(ForeignJournals, AreNeverRolledIntoTheRecord) {
  const JournalCase& c = GetParam();
  TempFolder folder;
  const std::string path = folder.file("morupo-record.sqlite");
  keptRecord(path, c.journal, 20, 1);
  const std::string id = testing_support::recordId(path);
  ASSERT_EQ(testing_support::recordRows(path).size(), 20u);
  const std::string journal = foreignHotJournal(folder, c.synced);
  ASSERT_GT(journal.size(), 512u);
  testing_support::writeFile(path + "-journal", journal);

  const std::string log = playOn(path, c.journal);
  expectKeptAside(folder, "-journal", journal, log);
  expectOwnRows(path, 20, id);
}

INSTANTIATE_TEST_SUITE_P(Record, ForeignJournals, testing::ValuesIn(Journals),
                         [](const auto& info) { return std::string(info.param.name); });

// Record B's WAL, its rows committed in it, copied beside record A: A keeps its id and rows, B's
// rows never appear in it, and B's WAL is kept aside untouched.
TEST(ForeignWal, IsNeverAppliedToTheRecord) {
  TempFolder folder, other;
  const std::string a = folder.file("morupo-record.sqlite");
  const std::string b = other.file("morupo-record.sqlite");
  keptRecord(a, Journal::Wal, 20, 1);
  const std::string idA = testing_support::recordId(a);
  const std::string wal = keptRecord(b, Journal::Wal, 5, 50);
  ASSERT_NE(testing_support::recordId(b), idA);
  ASSERT_GT(wal.size(), 32u);
  testing_support::writeFile(a + "-wal", wal);

  const std::string log = playOn(a, Journal::Wal);
  expectKeptAside(folder, "-wal", wal, log);
  expectOwnRows(a, 20, idA);
}

// The record's own WAL, left by a game that ended without closing the file: its rows are the
// record's, and nothing is moved.
TEST(OwnWal, IsKeptWithItsRows) {
  TempFolder folder, crashed;
  const std::string path = folder.file("morupo-record.sqlite");
  const std::string copy = crashed.file("morupo-record.sqlite");
  testing_support::RecordClock clock;
  {
    record::SqliteRecord r(path, clock.clock(), std::cerr, Journal::Wal);
    answer(r, 3, 1);
    fs::copy_file(path, copy);
    fs::copy_file(path + "-wal", copy + "-wal");
  }
  const std::string log = playOn(copy, Journal::Wal);
  EXPECT_EQ(testing_support::listFolder(crashed.path()), "morupo-record.sqlite");
  expectOwnRows(copy, 3, testing_support::recordId(path));
  EXPECT_EQ(log, "");
}

}  // namespace
