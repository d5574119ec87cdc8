// The record's journal by the file system it is on, and its own id. On a network file system the
// record takes the rollback journal: no WAL index beside it, a journal only while a commit is in
// progress, a reader that holds the file for a moment costs no row. A record of WAL found there is
// switched back. Each record file has an id of its own, kept with it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "record/file_system.h"
#include "record/record_file.h"
#include "record/sqlite_record.h"
#include "support/record_clock.h"
#include "support/record_rows.h"
#include "support/temp_folder.h"

namespace {

using record::Journal;
using testing_support::TempFolder;

struct TypeCase {
  const char* name;
  long type;
  Journal journal;
};

const TypeCase Types[] = {
    {"nfs", 0x6969, Journal::Rollback},
    {"smb", 0x517B, Journal::Rollback},
    {"smb2", 0xFE534D42, Journal::Rollback},
    {"cifs", 0xFF534D42, Journal::Rollback},
    // A kernel whose statfs gives the type as a signed 32-bit number.
    {"cifs_sign_extended", static_cast<long>(static_cast<std::int32_t>(0xFF534D42u)),
     Journal::Rollback},
    {"fuse_sshfs_glusterfs", 0x65735546, Journal::Rollback},
    {"afs", 0x5346414F, Journal::Rollback},
    {"openafs", 0x6B414653, Journal::Rollback},
    {"ceph", 0x00C36400, Journal::Rollback},
    {"coda", 0x73757245, Journal::Rollback},
    {"ext4", 0xEF53, Journal::Wal},
    {"tmpfs", 0x01021994, Journal::Wal},
    {"btrfs", 0x9123683E, Journal::Wal},
    {"xfs", 0x58465342, Journal::Wal},
    {"overlayfs", 0x794C7630, Journal::Wal},
};

class FileSystemTypes : public testing::TestWithParam<TypeCase> {};

TEST_P(FileSystemTypes, TakeTheirJournal) {
  EXPECT_EQ(record::journalFor(GetParam().type), GetParam().journal);
}

INSTANTIATE_TEST_SUITE_P(Record, FileSystemTypes, testing::ValuesIn(Types),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordJournal, ALocalFolderTakesWal) {
  TempFolder folder;
  // The tests' temporary folder is on a local disk (tmpfs, overlay, ext4...).
  EXPECT_EQ(record::journalOf(folder.file("morupo-record.sqlite")), Journal::Wal);
}

// What the open record says of a pragma, as text.
std::string pragma(sqlite3* db, const std::string& name) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, ("PRAGMA " + name).c_str(), -1, &s, nullptr);
  std::string mode = sqlite3_step(s) == SQLITE_ROW
                         ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                         : "<none>";
  sqlite3_finalize(s);
  return mode;
}
std::string journalMode(sqlite3* db) { return pragma(db, "journal_mode"); }

bool exists(const std::string& path) { return std::filesystem::exists(path); }

struct ModeCase {
  const char* name;
  Journal journal;
  const char* mode;      // what SQLite says of the file
  bool walFiles;         // -wal and -shm beside it while it is open
  bool journalInCommit;  // -journal beside it while a transaction writes
  // How SQLite syncs it: NORMAL (1) syncs the WAL at each checkpoint, which keeps a WAL record
  // whole through a power cut; the rollback journal needs FULL (2) for that.
  const char* synchronous;
};

const ModeCase Modes[] = {
    {"wal", Journal::Wal, "wal", true, false, "1"},
    {"rollback", Journal::Rollback, "delete", false, true, "2"},
};

class RecordJournals : public testing::TestWithParam<ModeCase> {};

TEST_P(RecordJournals, LeaveTheirFilesAndKeepTheRows) {
  const ModeCase& m = GetParam();
  TempFolder folder;
  const std::string path = folder.file("morupo-record.sqlite");
  {
    record::Opened opened = record::openRecordFile(path, m.journal);
    ASSERT_TRUE(opened.db) << opened.reason;
    sqlite3* db = opened.db.get();
    EXPECT_EQ(journalMode(db), m.mode);
    EXPECT_EQ(pragma(db, "synchronous"), m.synchronous);
    ASSERT_EQ(record::exec(db,
                           "BEGIN IMMEDIATE; INSERT INTO entries(at_ms, kind, age, level)"
                           " VALUES (1715677200000, 'start', 1, 0)"),
              SQLITE_OK);
    // Enough pages changed that the journal cannot stay in memory.
    ASSERT_EQ(record::exec(db,
                           "INSERT INTO entries(at_ms, kind, typed, age, level) SELECT"
                           " at_ms, 'answer', hex(randomblob(500)), 1, 0 FROM entries,"
                           " (SELECT 1 UNION SELECT 2 UNION SELECT 3 UNION SELECT 4)"),
              SQLITE_OK);
    EXPECT_EQ(exists(path + "-journal"), m.journalInCommit);
    ASSERT_EQ(record::exec(db, "COMMIT"), SQLITE_OK);
    EXPECT_FALSE(exists(path + "-journal"));
    EXPECT_EQ(exists(path + "-wal"), m.walFiles);
    EXPECT_EQ(exists(path + "-shm"), m.walFiles);
  }
  record::Opened again = record::openRecordFile(path, m.journal);
  ASSERT_TRUE(again.db) << again.reason;
  EXPECT_EQ(journalMode(again.db.get()), m.mode);
  EXPECT_EQ(pragma(again.db.get(), "synchronous"), m.synchronous);
  EXPECT_EQ(testing_support::recordRows(path).size(), 5u);
}

// The game writes while another connection reads the file, as the class's sync does: with the
// rollback journal a commit that meets the reader waits in memory and lands once the reader is
// done; no row is lost and the record stays on.
TEST_P(RecordJournals, AWriterAndAReaderBothGetTheirTurn) {
  const ModeCase& m = GetParam();
  TempFolder folder;
  const std::string path = folder.file("morupo-record.sqlite");
  testing_support::RecordClock clock;
  std::ostringstream log;
  record::SqliteRecord writer(path, clock.clock(), log, m.journal);
  ASSERT_TRUE(writer.working()) << log.str();
  int commits = 0;
  writer.onCommitted = [&commits] { ++commits; };
  writer.happened(core::LearningRecord::Event::Start, 1, 0);
  ASSERT_EQ(commits, 1);

  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  ASSERT_EQ(record::exec(reader, "BEGIN; SELECT count(*) FROM entries"), SQLITE_OK);
  writer.answered({"＋", 1, 2, 3, "3", true, true, true, 1, 0});
  writer.happened(core::LearningRecord::Event::PhraseEnd, 1, 0);  // commits at once, or tries to
  EXPECT_TRUE(writer.working()) << log.str();
  EXPECT_EQ(commits, m.journal == Journal::Wal ? 2 : 1);
  record::exec(reader, "COMMIT");
  sqlite3_close(reader);

  writer.flush();
  EXPECT_EQ(commits, 2);
  EXPECT_EQ(log.str(), "");
  EXPECT_EQ(testing_support::recordRows(path),
            (std::vector<std::string>{"start age1 L0", "answer ＋ 1,2=3 '3' right - phrase age1 L0",
                                      "phrase_end age1 L0"}));
}

INSTANTIATE_TEST_SUITE_P(Record, RecordJournals, testing::ValuesIn(Modes),
                         [](const auto& info) { return std::string(info.param.name); });

// A record that a local disk left in WAL, opened on a network folder, is switched back to the
// rollback journal with every row; its WAL files are gone.
TEST(RecordJournal, AWalRecordIsSwitchedBackOnANetworkFolder) {
  TempFolder folder;
  const std::string path = folder.file("morupo-record.sqlite");
  std::ostringstream log;
  testing_support::RecordClock clock;
  {
    record::SqliteRecord r(path, clock.clock(), log, Journal::Wal);
    r.happened(core::LearningRecord::Event::Start, 1, 0);
    r.happened(core::LearningRecord::Event::Drink, 1, 0);
  }
  record::SqliteRecord r(path, clock.clock(), log, Journal::Rollback);
  ASSERT_TRUE(r.working()) << log.str();
  r.happened(core::LearningRecord::Event::Death, 1, 0);
  EXPECT_FALSE(exists(path + "-wal"));
  EXPECT_FALSE(exists(path + "-shm"));
  EXPECT_EQ(testing_support::recordRows(path),
            (std::vector<std::string>{"start age1 L0", "drink age1 L0", "death age1 L0"}));
  EXPECT_EQ(log.str(), "");
}

void open(const std::string& path) {
  std::ostringstream log;
  record::SqliteRecord r(path, testing_support::RecordClock{}.clock(), log);
  r.happened(core::LearningRecord::Event::Start, 1, 0);
}

TEST(RecordIdentity, IsARandomIdMadeWithTheFileAndKept) {
  TempFolder folder;
  const std::string a = folder.file("a.sqlite"), b = folder.file("b.sqlite");
  open(a);
  open(b);
  const std::regex uuid4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  EXPECT_TRUE(std::regex_match(testing_support::recordId(a), uuid4))
      << testing_support::recordId(a);
  EXPECT_NE(testing_support::recordId(a), testing_support::recordId(b));
  const std::string first = testing_support::recordId(a);
  open(a);
  EXPECT_EQ(testing_support::recordId(a), first);
}

// A file of version 2, as the game wrote it before it kept an id: converted, with an id of its own.
TEST(RecordIdentity, IsGivenToARecordOfVersionTwo) {
  TempFolder folder;
  const std::string path = folder.file("morupo-record.sqlite");
  open(path);
  ASSERT_EQ(testing_support::runSql(path,
                                    "DROP TABLE record_identity;"
                                    " UPDATE schema_version SET version = 2"),
            "");
  ASSERT_EQ(testing_support::recordId(path), "<none>");
  open(path);
  EXPECT_EQ(testing_support::recordId(path).size(), 36u) << testing_support::recordId(path);
  EXPECT_EQ(testing_support::recordRows(path).size(), 2u);
}

// The layout stays exact: a version without its id table, or an earlier version with one, is a
// file of another kind; it is moved aside, and the record that begins beside it has a new id, so
// its rows on the class server never meet the old file's.
TEST(RecordIdentity, IsPartOfTheExactLayout) {
  for (const char* change :
       {"DROP TABLE record_identity", "UPDATE schema_version SET version = 2"}) {
    SCOPED_TRACE(change);
    TempFolder folder;
    const std::string path = folder.file("morupo-record.sqlite");
    open(path);
    const std::string old = testing_support::recordId(path);
    ASSERT_EQ(testing_support::runSql(path, change), "");
    std::ostringstream log;
    { record::SqliteRecord r(path, testing_support::RecordClock{}.clock(), log); }
    EXPECT_NE(log.str().find("is kept as"), std::string::npos) << log.str();
    EXPECT_NE(testing_support::recordId(path), old);
    EXPECT_EQ(testing_support::recordId(path).size(), 36u);
  }
}

}  // namespace
