#include "classroom/entry_checks.h"

#include <cstdint>
#include <vector>

#include "classroom/row_bounds.h"

namespace classroom {

namespace {

struct Check {
  std::string name;
  std::string holds;  // an expression over the row; a row passes when it is not false
};

// The columns only an answer fills; answer_ms may stay empty on an answer too (no problem was
// shown since the answer before).
constexpr const char* AnswerColumns =
    "operation, first, second, expected, typed, \"right\", in_phrase, shown";

std::string between(const char* column, std::int64_t least, std::int64_t most) {
  return std::string(column) + " BETWEEN " + std::to_string(least) + " AND " + std::to_string(most);
}

// Each bound as row_bounds.h tells it, where the sync leaves out what they refuse.
const std::vector<Check>& checks() {
  using namespace bounds;
  static const std::vector<Check> table{
      // SQLite numbers a record's rows from 1.
      {"entries_row_id", "row_id >= 1"},
      {"entries_at_ms", between("at_ms", EarliestAtMs, EndAtMs - 1)},
      // The sync sends `at` as this of `at_ms`.
      {"entries_at", "at = to_timestamp(at_ms / 1000.0)"},
      {"entries_kind_columns", std::string("CASE WHEN kind = 'answer' THEN num_nonnulls(") +
                                   AnswerColumns + ") = 8 ELSE num_nonnulls(answer_ms, " +
                                   AnswerColumns + ") = 0 END"},
      // The four signs, or none when Enter is pressed before an operation button.
      {"entries_operation", "operation IN ('＋', '－', '×', '÷', '')"},
      {"entries_operands",
       between("first", 0, MostFirst) + " AND " + between("second", 0, MostSecond)},
      {"entries_expected", between("expected", 0, MostExpected)},
      {"entries_typed", "char_length(typed) <= " + std::to_string(MostTypedChars)},
      {"entries_answer_ms", between("answer_ms", 0, EndAnswerMs - 1)},
      {"entries_age_level", "age IS NOT NULL AND level IS NOT NULL AND " +
                                between("age", LeastAge, MostAge) + " AND " +
                                between("level", 0, MostLevel)},
  };
  return table;
}

std::string passesAll() {
  std::string sql;
  for (const Check& c : checks())
    sql += std::string(sql.empty() ? "" : " AND ") + "(" + c.holds + ") IS NOT FALSE";
  return sql;
}

}  // namespace

const std::string& entryChecksThere() {
  static const std::string sql = [] {
    std::string names;
    for (const Check& c : checks())
      names += std::string(names.empty() ? "'" : ", '") + c.name + "'";
    return "SELECT count(*) = " + std::to_string(checks().size()) +
           " FROM pg_constraint WHERE conrelid = to_regclass('morupo.entries') AND conname IN (" +
           names + ")";
  }();
  return sql;
}

// The line the setup prints, from the rows moved aside and those that break the checks.
constexpr const char* Told =
    " SELECT CASE WHEN breaking = 0 THEN 'no row there breaks them' ELSE format('%s rows there"
    " break them: %s kept where they are, %s moved from the default partition to"
    " morupo.entries_refused (the administrator''s alone)', breaking, breaking - aside, aside)"
    " END FROM counted";

const std::string& entryChecksMake() {
  static const std::string sql = [] {
    std::string add = "ALTER TABLE morupo.entries";
    for (const Check& c : checks()) {
      add += std::string(&c == &checks().front() ? " " : ", ") + "DROP CONSTRAINT IF EXISTS " +
             c.name + ", ADD CONSTRAINT " + c.name + " CHECK (" + c.holds + ") NOT VALID";
    }
    const std::string breaks = "NOT (" + passesAll() + ")";
    const std::string moved = "WITH moved AS (DELETE FROM morupo.entries_default WHERE " + breaks +
                              " RETURNING *), aside AS (INSERT INTO morupo.entries_refused"
                              " SELECT * FROM moved RETURNING 1)";
    // In the same statement the count of the rows that break them is taken before the move.
    const std::string counted =
        ", counted AS (SELECT (SELECT count(*) FROM aside) AS aside, (SELECT count(*) FROM"
        " morupo.entries WHERE " +
        breaks + ") AS breaking)";
    return add + ";\n" + moved + counted + Told;
  }();
  return sql;
}

const std::string& refusedRowsMake() {
  static const std::string sql =
      "CREATE TABLE morupo.entries_refused (LIKE morupo.entries);"
      " REVOKE ALL ON morupo.entries_refused FROM PUBLIC";
  return sql;
}

}  // namespace classroom
