// What the server takes of a pupil's rows: every row the game writes, of every kind and at the
// edges of its numbers, whatever the pupil's clock says; and nothing the game can never send, tried
// as a pupil through the same INSERT a pupil has. A server of an earlier version keeps the rows it
// holds that break the checks.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "class_server.h"
#include "classroom/class_sync.h"
#include "record/sqlite_record.h"

namespace {

using class_testing::ClassServer;
using class_testing::LocalRecord;
using Clock = std::chrono::steady_clock;

constexpr const char* CraftedRecord = "00000000-0000-4000-8000-0000000000c1";

// A row as a pupil inserts it: the columns a pupil may name, each an SQL expression. `at` follows
// at_ms as the sync sends it, unless the row names it.
using Row = std::map<std::string, std::string>;

Row answerRow() {
  return {{"record_id", std::string("'") + CraftedRecord + "'"},
          {"row_id", "1"},
          {"at_ms", "1767225600000"},
          {"kind", "'answer'"},
          {"operation", "'＋'"},
          {"first", "3"},
          {"second", "4"},
          {"expected", "7"},
          {"typed", "'7'"},
          {"\"right\"", "true"},
          {"answer_ms", "1500"},
          {"in_phrase", "true"},
          {"age", "2"},
          {"level", "1"},
          {"shown", "true"}};
}

Row eventRow(const char* kind) {
  Row row = answerRow();
  for (const char* column : {"operation", "first", "second", "expected", "typed", "\"right\"",
                             "answer_ms", "in_phrase", "shown"}) {
    row[column] = "NULL";
  }
  row["kind"] = std::string("'") + kind + "'";
  return row;
}

std::string insertOf(Row row) {
  if (!row.count("at")) row["at"] = "to_timestamp((" + row["at_ms"] + ") / 1000.0)";
  std::string columns, values;
  for (const auto& [column, value] : row) {
    columns += (columns.empty() ? "" : ", ") + column;
    values += (values.empty() ? "" : ", ") + value;
  }
  return "INSERT INTO morupo.entries(" + columns + ") VALUES (" + values + ")";
}

struct Crafted {
  const char* name;
  const char* kind;    // the row's kind: "answer" or an event's
  const char* column;  // the column the row crafts
  const char* value;
  const char* check;  // the constraint that refuses it
};

const Crafted CraftedRows[] = {
    {"typed_longer_than_the_answer_box", "answer", "typed", "repeat('7', 32768)", "entries_typed"},
    {"typed_of_50_MB", "answer", "typed", "repeat('7', 50000000)", "entries_typed"},
    {"a_kind_of_its_own", "answer", "kind", "'dance'", "entries_kind_check"},
    {"a_kind_of_1_MB", "answer", "kind", "repeat('k', 1000000)", "entries_kind_check"},
    {"an_ascii_sign", "answer", "operation", "'+'", "entries_operation"},
    {"a_sign_of_1_MB", "answer", "operation", "repeat('＋', 300000)", "entries_operation"},
    {"a_dividend_past_81", "answer", "first", "82", "entries_operands"},
    {"a_negative_operand", "answer", "second", "-1", "entries_operands"},
    {"a_divisor_past_9", "answer", "second", "10", "entries_operands"},
    {"an_answer_past_81_times_9", "answer", "expected", "730", "entries_expected"},
    {"a_negative_answer", "answer", "expected", "-1", "entries_expected"},
    {"a_negative_answer_time", "answer", "answer_ms", "-1", "entries_answer_ms"},
    {"an_answer_time_of_a_century", "answer", "answer_ms", "3155760000000", "entries_answer_ms"},
    {"an_age_past_16_bits", "answer", "age", "32768", "entries_age_level"},
    {"no_age", "start", "age", "NULL", "entries_age_level"},
    {"a_level_past_7", "rebirth", "level", "8", "entries_age_level"},
    {"a_negative_level", "answer", "level", "-1", "entries_age_level"},
    {"row_0", "answer", "row_id", "0", "entries_row_id"},
    {"before_1970", "answer", "at_ms", "-1", "entries_at_ms"},
    {"from_2200_on", "death", "at_ms", "7258118400000", "entries_at_ms"},
    {"at_apart_from_at_ms", "answer", "at", "to_timestamp(1767225600.001)", "entries_at"},
    {"at_of_another_day", "drink", "at", "now()", "entries_at"},
    {"an_answer_without_its_typed", "answer", "typed", "NULL", "entries_kind_columns"},
    {"an_answer_without_shown", "answer", "shown", "NULL", "entries_kind_columns"},
    {"an_event_with_a_typed_text", "drink", "typed", "repeat('7', 1000000)",
     "entries_kind_columns"},
    {"an_event_with_an_answer_time", "phrase_end", "answer_ms", "1500", "entries_kind_columns"},
};

class CraftedRowsOfAPupil : public ClassServer, public testing::WithParamInterface<Crafted> {};

TEST_P(CraftedRowsOfAPupil, AreRefused) {
  const Crafted& c = GetParam();
  Row row = std::string(c.kind) == "answer" ? answerRow() : eventRow(c.kind);
  row[c.column] = c.value;
  const std::string got = server().psql("ana", insertOf(row));
  EXPECT_NE(got.find(std::string("violates check constraint \"") + c.check + "\""),
            std::string::npos)
      << got;
  EXPECT_EQ(server().psql("admin", std::string("SELECT count(*) FROM morupo.entries WHERE"
                                               " record_id = '") +
                                       CraftedRecord + "'"),
            "0\n");
}

INSTANTIATE_TEST_SUITE_P(Class, CraftedRowsOfAPupil, testing::ValuesIn(CraftedRows),
                         [](const auto& info) { return std::string(info.param.name); });

class RowsOfTheGame : public ClassServer {};

// The edges of what the game writes, and a pupil's clock however wrong, as a pupil inserts them.
TEST_F(RowsOfTheGame, AreTakenAtTheEdgesOfTheirNumbersAndTimes) {
  const std::vector<Row> rows = [] {
    std::vector<Row> all;
    const auto with = [&](Row row, std::map<std::string, std::string> changes) {
      for (const auto& [column, value] : changes) row[column] = value;
      row["row_id"] = std::to_string(all.size() + 1);
      all.push_back(row);
    };
    with(answerRow(), {{"at_ms", "0"}});              // a clock at 1970
    with(answerRow(), {{"at_ms", "7258118399999"}});  // a clock just before 2200
    with(answerRow(), {{"operation", "''"},
                       {"first", "0"},
                       {"second", "0"},
                       {"expected", "0"},
                       {"typed", "''"},
                       {"answer_ms", "NULL"},
                       {"level", "0"}});
    with(answerRow(), {{"operation", "'×'"},
                       {"first", "81"},
                       {"second", "9"},
                       {"expected", "729"},
                       {"typed", "repeat('７', 32767)"}});
    with(answerRow(), {{"answer_ms", "3155759999999"}, {"age", "32767"}, {"level", "7"}});
    with(eventRow("death"), {{"age", "-32768"}});
    return all;
  }();
  for (const Row& row : rows) EXPECT_EQ(server().psql("ana", insertOf(row)), "") << insertOf(row);
  EXPECT_EQ(serverRows(CraftedRecord),
            std::to_string(rows.size()) + "|" + std::to_string(rows.size()) + "|ana");
}

// Every kind of row, written by the game's own record and sent by the sync.
TEST_F(RowsOfTheGame, AreTakenOfEveryKindAsTheSyncSendsThem) {
  LocalRecord local;
  {
    std::ostringstream log;
    record::SqliteRecord r(local.path, local.clock.clock(), log);
    ASSERT_TRUE(r.working()) << log.str();
    using Event = core::LearningRecord::Event;
    r.happened(Event::Start, 0, 0);
    // An Enter before any operation button: no sign, no problem, no time of its own.
    r.answered({"", 0, 0, 0, " ", false, true, false, 0, 0});
    const struct {
      const char* sign;
      int first, second, expected;
    } problems[] = {{"＋", 81, 9, 90}, {"－", 81, 1, 80}, {"×", 81, 9, 729}, {"÷", 81, 9, 9}};
    for (const auto& p : problems) {
      local.clock.advance(1000);
      r.problemShown();
      local.clock.advance(2500);
      r.answered({p.sign, p.first, p.second, p.expected, std::string(32767, '9'), true, true, true,
                  32767, 7});
    }
    for (const Event e : {Event::PhraseEnd, Event::Drink, Event::Death, Event::Rebirth}) {
      local.clock.advance(1000);
      r.happened(e, -32768, 7);
    }
  }
  ASSERT_EQ(local.rows(), 10);
  std::ostringstream log;
  classroom::ClassSync sync(server().conninfo("ana"), local.path, log);
  const auto until = Clock::now() + std::chrono::seconds(10);
  while (sync.sentUpTo() < 10 && Clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  sync.finish(std::chrono::seconds(3));
  EXPECT_EQ(log.str(), "");
  EXPECT_EQ(server().psql("admin",
                          "SELECT string_agg(kind || ' ' || coalesce(operation, '-') ||"
                          " ' ' || coalesce(char_length(typed), -1), ', ' ORDER BY"
                          " row_id) FROM morupo.entries WHERE record_id = '" +
                              local.id() + "'"),
            "start - -1, answer  1, answer ＋ 32767, answer － 32767, answer × 32767,"
            " answer ÷ 32767, phrase_end - -1, drink - -1, death - -1, rebirth - -1\n");
}

class OlderServer : public ClassServer {};

// Rows of a version 2 server that break the checks: the months keep theirs where they are; the
// default partition's go aside, so that the month made for them later meets no check.
TEST_F(OlderServer, KeepsTheRowsThatBreakTheChecks) {
  ASSERT_EQ(server().psql("admin", class_testing::ToVersion2), "");
  Row good = answerRow(), inAMonth = answerRow(), inTheDefault = answerRow();
  good["at_ms"] = "983491200000";  // 2001-03-02: no month made, the default partition
  inTheDefault["at_ms"] = "983491201000";
  inTheDefault["typed"] = "repeat('7', 1000000)";
  inAMonth["at_ms"] = "(extract(epoch FROM date_trunc('second', now())) * 1000)::bigint";
  inAMonth["operation"] = "'+'";
  int id = 0;
  for (Row* row : {&good, &inAMonth, &inTheDefault}) {
    (*row)["row_id"] = std::to_string(++id);
    ASSERT_EQ(server().psql("ana", insertOf(*row)), "");
  }
  std::string out, err;
  ASSERT_EQ(class_testing::runSetup(server(), "mr_tan", out, err), 0) << err;
  EXPECT_NE(out.find("made: the checks of what a pupil's row may hold: 2 rows there break them:"
                     " 1 kept where they are, 1 moved from the default partition to"
                     " morupo.entries_refused (the administrator's alone)"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("made: version 3 of the class's tables, from version 2"), std::string::npos)
      << out;
  const std::string where =
      "SELECT string_agg(row_id || ' ' || tableoid::regclass::text || ' ' || char_length(typed),"
      " ', ' ORDER BY row_id) FROM ";
  const std::string month =
      server().psql("admin", "SELECT to_char(now() AT TIME ZONE 'UTC', 'YYYY_MM')");
  EXPECT_EQ(server().psql("admin", where + "morupo.entries"),
            "1 morupo.entries_default 1, 2 morupo.entries_" + month.substr(0, 7) + " 1\n");
  EXPECT_EQ(server().psql("admin", where + "morupo.entries_refused"),
            "3 morupo.entries_refused 1000000\n");
  // The month of the default partition's rows can be made now; the refused row reads to nobody
  // but the administrator.
  EXPECT_EQ(server().psql("admin", "SELECT made, moved FROM morupo.make_months('2001-03-01', 1)"),
            "1|1\n");
  for (const char* role : {"mr_tan", "ana"}) {
    EXPECT_NE(server()
                  .psql(role, "SELECT count(*) FROM morupo.entries_refused")
                  .find("permission denied"),
              std::string::npos)
        << role;
  }
  // And new rows meet the checks.
  inTheDefault["row_id"] = "4";
  EXPECT_NE(server().psql("ana", insertOf(inTheDefault)).find("entries_typed"), std::string::npos);
}

}  // namespace
