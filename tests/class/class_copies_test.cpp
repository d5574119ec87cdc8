// One record in several copies, each played apart (a folder copied to a second computer, both open
// at once, an older backup restored): every row played reaches the server exactly once, whatever
// order the copies sync in, and a row sent again is taken once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>

#include "class_server.h"
#include "classroom/class_sync.h"
#include "classroom/local_rows.h"
#include "support/record_rows.h"

namespace {

using class_testing::ClassServer;
using class_testing::LocalRecord;
using Clock = std::chrono::steady_clock;

classroom::ClassSync::Options quick() {
  classroom::ClassSync::Options o;
  o.batchRows = 7;  // batches end inside the rows of each copy
  o.firstRetry = std::chrono::milliseconds(50);
  o.lastRetry = std::chrono::milliseconds(400);
  return o;
}

bool sentBy(const classroom::ClassSync& sync, std::int64_t row) {
  const auto until = Clock::now() + std::chrono::seconds(20);
  while (sync.sentUpTo() < row && Clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return sync.sentUpTo() >= row;
}

// Copies a record file, closed, over another, as a pupil copies a folder or restores a backup.
void copyRecord(const LocalRecord& from, LocalRecord& to) {
  std::filesystem::copy_file(from.path, to.path, std::filesystem::copy_options::overwrite_existing);
  for (const char* companion : {"-wal", "-shm", "-journal"}) {
    std::filesystem::remove(to.path + companion);
  }
}

class ClassCopies : public ClassServer {
 protected:
  std::ostringstream log;

  // One start of the game with this copy: its sync sends what it finds to send, then ends.
  void syncOnce(const LocalRecord& record) {
    classroom::ClassSync sync(server().conninfo("ana"), record.path, log, quick());
    EXPECT_TRUE(sentBy(sync, record.rows())) << log.str();
    EXPECT_TRUE(sync.finish(std::chrono::seconds(3)));
  }

  // The server holds each row of every copy exactly once: the rows the copies share once, the
  // rows each played apart once each.
  void expectEveryRowOnce(const std::vector<const LocalRecord*>& copies) {
    std::vector<std::string> played;
    for (const LocalRecord* copy : copies) {
      for (std::string& line : copy->rowLines()) played.push_back(std::move(line));
    }
    std::sort(played.begin(), played.end());
    played.erase(std::unique(played.begin(), played.end()), played.end());
    EXPECT_EQ(serverRowLines(copies.front()->id()), played);
    EXPECT_EQ(log.str(), "");
  }
};

// Home plays and syncs; the folder is copied to school with some rows not yet sent; both play
// on apart, so that their new rows take the same row ids. Then each syncs, in either order, and
// both sync again.
TEST_F(ClassCopies, AFolderCopiedToASecondComputerKeepsTheRowsOfBoth) {
  for (const bool homeFirst : {true, false}) {
    SCOPED_TRACE(homeFirst ? "home syncs first" : "school syncs first");
    LocalRecord home, school;
    home.play(10);
    syncOnce(home);
    home.play(4, false);
    copyRecord(home, school);
    school.clock.now = home.clock.now + 777;  // the other computer plays at other moments
    home.play(6, false);
    school.play(8, false);
    ASSERT_EQ(home.id(), school.id());
    for (int round = 0; round < 2; ++round) {
      syncOnce(homeFirst ? home : school);
      syncOnce(homeFirst ? school : home);
    }
    expectEveryRowOnce({&home, &school});
  }
}

// Both computers' games are open at once and play in turns; the school's network drops between
// turns, so both syncs connect again and ask the server what it holds.
TEST_F(ClassCopies, TwoCopiesOpenAtOnceSyncingInTurnsKeepTheRowsOfBoth) {
  LocalRecord home, school;
  home.play(5);
  copyRecord(home, school);
  school.clock.now = home.clock.now + 333;
  classroom::ClassSync homeSync(server().conninfo("ana"), home.path, log, quick());
  classroom::ClassSync schoolSync(server().conninfo("ana"), school.path, log, quick());
  ASSERT_TRUE(sentBy(homeSync, home.rows()) && sentBy(schoolSync, school.rows())) << log.str();
  for (int turn = 0; turn < 6; ++turn) {
    LocalRecord& copy = turn % 2 ? school : home;
    classroom::ClassSync& sync = turn % 2 ? schoolSync : homeSync;
    copy.play(3, false);
    sync.rowsCommitted();
    ASSERT_TRUE(sentBy(sync, copy.rows())) << "turn " << turn << "\n" << log.str();
    if (turn == 2) {
      server().halt();
      server().resume();
    }
  }
  EXPECT_TRUE(homeSync.finish(std::chrono::seconds(3)));
  EXPECT_TRUE(schoolSync.finish(std::chrono::seconds(3)));
  EXPECT_EQ(home.rows(), 6 + 9);
  const std::string noted = log.str();
  log.str("");  // the drop is said, and the rows are there all the same
  expectEveryRowOnce({&home, &school});
  EXPECT_NE(noted.find("is reached again"), std::string::npos) << noted;
}

// An older backup of the record is restored and played on: the rows played since the backup,
// already on the server, stay there, and those played after the restore, with the same row ids,
// come beside them. The backup itself synced later adds nothing.
TEST_F(ClassCopies, AnOlderBackupRestoredAndPlayedOnLosesNothing) {
  LocalRecord record, backup, lost;
  record.play(10);
  syncOnce(record);
  copyRecord(record, backup);
  record.play(8, false);
  syncOnce(record);
  copyRecord(record, lost);  // what the record held before the restore, for the count
  copyRecord(backup, record);
  record.play(5, false);
  syncOnce(record);
  syncOnce(backup);
  syncOnce(record);
  expectEveryRowOnce({&record, &lost});
  EXPECT_EQ(serverRowLines(record.id()).size(), std::size_t(11 + 8 + 5));
}

// Both copies hold a row of the same id and the same moment with other answers (the two
// computers' clocks agree to the millisecond): the server keeps both.
TEST_F(ClassCopies, TwoRowsOfOneIdAndMomentWithOtherAnswersAreBothKept) {
  LocalRecord home, school;
  home.play(2);
  copyRecord(home, school);
  for (auto [copy, typed] : {std::pair{&home, "5"}, std::pair{&school, "6"}}) {
    ASSERT_EQ(testing_support::runSql(
                  copy->path, std::string("INSERT INTO entries(at_ms, kind, operation, first,"
                                          " second, expected, typed, right, answer_ms, in_phrase,"
                                          " age, level, shown) VALUES (1715677400000, 'answer',"
                                          " '＋', 2, 3, 5, '") +
                                  typed + "', 1, 900, 1, 2, 1, 1)"),
              "");
  }
  syncOnce(home);
  syncOnce(school);
  expectEveryRowOnce({&home, &school});
}

// The sync tells the server's rows apart by the digest the server computes from each row it
// stores: the sync's own digest of a row is the same, whatever the row holds (texts with commas,
// colons and several bytes a character, NULLs, both truths).
TEST_F(ClassCopies, TheSyncsDigestOfARowIsTheServers) {
  LocalRecord record;
  record.play(3);
  ASSERT_EQ(testing_support::runSql(
                record.path,
                "INSERT INTO entries(at_ms, kind, operation, first, second, expected, typed,"
                " right, answer_ms, in_phrase, age, level, shown) VALUES"
                " (1715677300000, 'answer', '÷', 8, 2, 4, '4,:4', 0, NULL, 0, 3, 2, 0),"
                " (1715677301000, 'answer', '×', 3, 3, 9, '', 1, 12, NULL, 3, 2, NULL),"
                " (1715677302000, 'answer', '－', 3, 3, 0, '1:0', NULL, 99, 1, 3, 2, 1)"),
            "");
  syncOnce(record);
  classroom::LocalRows rows;
  ASSERT_EQ(rows.open(record.path), "");
  std::vector<classroom::LocalRow> read;
  std::int64_t last = 0;
  ASSERT_TRUE(rows.after(0, 100, read, last));
  std::string ours;
  for (const classroom::LocalRow& row : read) ours += row.digest + "\n";
  EXPECT_EQ(server().psql("admin",
                          "SELECT replace(digest::text, '-', '') FROM morupo.entries"
                          " WHERE record_id = '" +
                              record.id() + "' ORDER BY row_id"),
            ours);
}

}  // namespace
