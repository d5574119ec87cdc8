#include "classroom/class_reading.h"

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>
#include <cstdlib>

#include "classroom/class_schema.h"
#include "classroom/pg.h"
#include "record/facts.h"

namespace classroom {

using namespace record;
using namespace report;

namespace {

// Each statement of the report's sessions is stopped by the server after StatementSeconds, and
// given up by the report itself a little later: a server that stops answering fails the report
// within seconds. The longest, the two weeks' figures, took 10 s for a school of 1 000 pupils.
constexpr int StatementSeconds = 12;
constexpr auto ClientWait = std::chrono::seconds(StatementSeconds + 1);
Deadline statementDeadline() { return std::chrono::steady_clock::now() + ClientWait; }

// What each of the report's transactions begins with.
const std::string& beginReading() {
  static const std::string sql =
      "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY;"
      " SET LOCAL statement_timeout = '" +
      std::to_string(StatementSeconds) + "s'";
  return sql;
}

// Runs a statement; the result, or empty with why in `why`.
Result run(Pg& pg, const std::string& sql, std::initializer_list<std::string> parameters,
           std::string& why) {
  std::vector<Pg::Param> params;
  for (const std::string& p : parameters) params.push_back({false, p});
  Result result = pg.run(sql, params, statementDeadline());
  if (result) return result;
  why = pg.error();
  // A connection given up at its deadline, and a statement the server stopped at its own.
  if (!pg.ok() || why.find("statement timeout") != std::string::npos) {
    why = "the server does not answer (" + why + ")";
  }
  return result;
}

std::string textAt(const PGresult* r, int row, int column) {
  return std::string(PQgetvalue(r, row, column), std::size_t(PQgetlength(r, row, column)));
}
std::int64_t numberAt(const PGresult* r, int row, int column) {
  return std::strtoll(PQgetvalue(r, row, column), nullptr, 10);
}
bool trueAt(const PGresult* r, int row, int column) {
  return PQgetvalue(r, row, column)[0] == 't';
}

// The class: the pupils of the class $7 of the connected teacher, as the setup's view lists them.
constexpr const char* ClassCte = R"(
class AS (SELECT role AS pupil FROM morupo.class_pupils WHERE class = $7::name))";

// Every text the report reads is cut on the server to what the report uses, whatever an older
// server or an administrator put there: a display name to the characters a page shows.
constexpr const char* PupilsSelect = R"(
SELECT role, left(coalesce(display_name, ''), 200) FROM morupo.class_pupils WHERE class = $1::name
ORDER BY role)";

// The rows of the two weeks, each judged as the learning report judges it: practice is an answer
// typed to a problem on display, in a phrase, by a living pet, which the pupil's last death or
// hatching before it tells; a row's play time is the pause since the pupil's row before, taken
// from two minutes before the weeks so that the first row's pause is known. $1: where the week
// before begins, $2: where this week begins, $3: where the next week begins, as ms since 1970.
constexpr const char* JudgedCte = R"(
bounds AS (
  SELECT timestamptz 'epoch' + $1::bigint * interval '1 millisecond' AS lo,
         timestamptz 'epoch' + $3::bigint * interval '1 millisecond' AS hi),
life AS (
  SELECT DISTINCT ON (e.pupil) e.pupil, e.kind = 'death' AS dead
  FROM morupo.entries e, bounds b
  WHERE e.kind IN ('death', 'rebirth') AND e.at < b.lo AND e.pupil IN (SELECT pupil FROM class)
  ORDER BY e.pupil, e.at DESC, e.record_id DESC, e.row_id DESC),
weeks AS (
  SELECT e.pupil, e.at_ms, left(e.kind, 11) AS kind, left(e.operation, 2) AS operation, e.first,
         e.second, e."right", e.in_phrase, e.shown,
         left(e.typed, 32767) ~ '[^ \t\r\n]' AS typed_any, e.at_ms - lag(e.at_ms) OVER w AS pause,
         max(CASE WHEN e.kind IN ('death', 'rebirth') THEN e.at_ms * 2 + (e.kind = 'death')::int
             END) OVER (w ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING) AS life_mark
  FROM morupo.entries e, bounds b
  WHERE e.at >= b.lo - interval '2 minutes' AND e.at < b.hi AND e.pupil IN (SELECT pupil FROM class)
  WINDOW w AS (PARTITION BY e.pupil ORDER BY e.at, e.record_id, e.row_id)),
judged AS (
  SELECT w.*, w.at_ms >= $2::bigint AS this_week,
         coalesce(w.kind = 'answer' AND w.in_phrase AND w.shown
                  AND w.operation IN ('＋', '－', '×', '÷') AND w.typed_any
                  AND NOT coalesce(w.life_mark % 2 = 1, l.dead, false), false) AS practice
  FROM weeks w LEFT JOIN life l USING (pupil)
  WHERE w.at_ms >= $1::bigint))";

// A statement on the class, and on its rows of the two weeks where it needs them.
std::string withClass(const char* judged, const char* select) {
  return std::string("WITH") + ClassCte + (judged ? std::string(",") + judged : "") + select;
}

// Of the two weeks' rows, read once: each pupil's figures of each week (rows "week"), and each fact
// the class found hard (rows "fact"), from each fact of each pupil: how many pupils find it hard.
constexpr const char* FiguresSelect = R"(,
facts AS (
  SELECT operation, first, second, count(*) AS asked, count(*) FILTER (WHERE "right") AS rights
  FROM judged WHERE practice GROUP BY pupil, operation, first, second),
hardest AS (
  SELECT operation, first, second,
         count(*) FILTER (WHERE asked - rights >= $4::int AND rights * 100 < asked * $5::int)
           AS hard,
         count(*) AS pupils, sum(asked) AS asked, sum(rights) AS rights
  FROM facts GROUP BY operation, first, second)
SELECT 'week', pupil, this_week, NULL, NULL, NULL, count(*) FILTER (WHERE practice),
       count(*) FILTER (WHERE practice AND "right"),
       coalesce(sum(pause) FILTER (WHERE pause BETWEEN 0 AND 120000), 0), NULL
FROM judged GROUP BY pupil, this_week
UNION ALL
(SELECT 'fact', NULL, NULL, operation, first, second, hard, pupils, asked, rights FROM hardest
 WHERE hard > 0 ORDER BY hard DESC, rights::float8 / asked, operation, first, second LIMIT $6::int))";

// The rows of some pupils of the class, from $1 to $2 in the order of names and among the pupils
// $3 (a teacher of several classes sees other pupils between them), each pupil's rows in the order
// of time. The texts come cut to what the reading compares: a kind or a sign one character longer
// than the longest the game writes (so that no longer one reads as one of them), and of the answer
// typed its first character that is no blank, which is all the reading asks, looked for among the
// 32 767 characters that the answer box holds at most (the server reads no more of a longer text,
// and works through no more of it).
// A row then takes at most some 430 bytes in a result (its values and libpq's 16 bytes for each),
// and a fetch of 20 000 rows at most some 9 MB, whatever the rows hold.
constexpr const char* RowsCursor = R"(
DECLARE class_rows NO SCROLL CURSOR FOR
SELECT e.pupil, e.at_ms, left(e.kind, 11), left(e.operation, 2), e.first, e.second, e."right",
       e.answer_ms, e.level, e.age, e.in_phrase, left(ltrim(left(e.typed, 32767), E' \t\r\n'), 1),
       e.shown
FROM morupo.entries e WHERE e.pupil BETWEEN $1::name AND $2::name AND e.pupil = ANY ($3::name[])
ORDER BY e.pupil, e.at, e.record_id, e.row_id)";
constexpr const char* FetchRows = "FETCH 20000 FROM class_rows";

// The class's rows are read in this many slices of pupils at once, each on a connection of its
// own in the same snapshot: a school's server walks its index and sends its rows on as many
// cores, and the pages are written on as many threads.
constexpr std::size_t Slices = 4;

// The pupils from begin to end (not included) of the class, as one connection reads them.
struct Slice {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::int64_t rows = 0;
  std::string failed;
};

// The class's tables on the server must be of this game's version: the teachers' classes came
// with version 3.
constexpr int ClassesVersion = 3;

std::string checkTeacher(Pg& c, ClassData& data) {
  std::string why;
  const Result r = run(c,
                       "SELECT current_user, pg_has_role(current_user, 'morupo_teacher', "
                       "'MEMBER'), (SELECT max(version) FROM morupo.meta)",
                       {}, why);
  if (!r) return why;
  data.teacher = textAt(r.get(), 0, 0);
  if (!trueAt(r.get(), 0, 1)) {
    return "the role " + data.teacher +
           " is not one of the class's teachers (a member of morupo_teacher)";
  }
  if (numberAt(r.get(), 0, 2) < ClassesVersion) {
    return "the class's tables on the server are of version " + textAt(r.get(), 0, 2) +
           ": the administrator brings them to version " + std::to_string(ClassesVersion) +
           " with morupo --class-setup";
  }
  return "";
}

// The class the report is of: the one asked for, or the teacher's only class.
std::string chooseClass(Pg& c, const std::string& teacher, const std::string& asked,
                        std::string& chosen) {
  std::string why;
  const Result r = run(c, "SELECT class FROM morupo.taught_classes ORDER BY class", {}, why);
  if (!r) return why;
  std::vector<std::string> classes;
  std::string listed;
  for (int i = 0; i < PQntuples(r.get()); ++i) {
    classes.push_back(textAt(r.get(), i, 0));
    listed += (listed.empty() ? "" : ", ") + classes.back();
  }
  const bool found = std::find(classes.begin(), classes.end(), asked) != classes.end();
  const std::string role = "the role " + teacher;
  if (classes.empty()) return role + " is the teacher of no class";
  if (!asked.empty() && !found)
    return role + " teaches no class " + asked + "; its classes: " + listed;
  if (asked.empty() && classes.size() > 1) {
    return role + " teaches several classes: " + listed + "; name one with --class NAME";
  }
  chosen = asked.empty() ? classes.front() : asked;
  return "";
}

std::string readPupils(Pg& c, ClassData& data, const std::string& group) {
  std::string why;
  const Result r = run(c, PupilsSelect, {group}, why);
  if (!r) return why;
  for (int i = 0; i < PQntuples(r.get()); ++i) {
    data.pupils.push_back({textAt(r.get(), i, 0), textAt(r.get(), i, 1), {}, {}, 0});
  }
  return "";
}

ClassPupil* pupilNamed(ClassData& data, std::string_view role) {
  auto& all = data.pupils;
  const auto at = std::lower_bound(all.begin(), all.end(), role,
                                   [](const ClassPupil& p, std::string_view r) { return p.role < r; });
  return at != all.end() && at->role == role ? &*at : nullptr;
}

void takeWeek(const PGresult* r, int i, ClassData& data) {
  ClassPupil* pupil = pupilNamed(data, textAt(r, i, 1));
  if (!pupil) return;
  PracticeFigures& f = trueAt(r, i, 2) ? pupil->thisWeek : pupil->weekBefore;
  f = {int(numberAt(r, i, 6)), int(numberAt(r, i, 7)), numberAt(r, i, 8)};
}

void takeFact(const PGresult* r, int i, ClassData& data) {
  const auto n = [&](int column) { return int(numberAt(r, i, column)); };
  data.hardest.push_back({operationIndex(textAt(r, i, 3)), n(4), n(5), n(6), n(7), n(8), n(9)});
}

std::string readFigures(Pg& c, ClassData& data, const std::string& group) {
  const ClassWeeks& w = data.weeks;
  std::string why;
  const Result r = run(c, withClass(JudgedCte, FiguresSelect),
                       {std::to_string(w.weekBeforeMs), std::to_string(w.thisWeekMs),
                        std::to_string(w.nextWeekMs), std::to_string(HardFactWrong),
                        std::to_string(HardFactSharePercent), std::to_string(HardestShown), group},
                       why);
  if (!r) return why;
  // The facts come in their order, the hardest first, after the weeks.
  for (int i = 0; i < PQntuples(r.get()); ++i) {
    (textAt(r.get(), i, 0) == "week" ? takeWeek : takeFact)(r.get(), i, data);
  }
  return "";
}

// How many of the class's rows have a time that cannot be, from the few rows of an index of them.
std::string readImpossibleTimes(Pg& c, ClassData& data, const std::string& group) {
  std::string why;
  const std::string select =
      std::string("SELECT count(*) FROM morupo.entries WHERE pupil IN (SELECT role FROM"
                  " morupo.class_pupils WHERE class = $1::name) AND ") +
      ImpossibleTime;
  const Result r = run(c, select, {group}, why);
  if (!r) return why;
  data.impossibleTimes = numberAt(r.get(), 0, 0);
  return "";
}

// One row of the cursor as the report reads it; its texts point into the result.
RecordRow rowAt(const PGresult* r, int i) {
  const auto text = [&](int column) {
    return std::string_view(PQgetvalue(r, i, column), std::size_t(PQgetlength(r, i, column)));
  };
  const auto whole = [&](int column) { return int(numberAt(r, i, column)); };
  RecordRow row;
  row.atMs = numberAt(r, i, 1);
  row.kind = text(2);
  row.operation = text(3);
  row.first = whole(4);
  row.second = whole(5);
  row.right = trueAt(r, i, 6);
  if (!PQgetisnull(r, i, 7)) row.answerMs = numberAt(r, i, 7);
  row.level = whole(8);
  row.age = whole(9);
  row.inPhrase = trueAt(r, i, 10);
  row.typed = text(11);
  row.shown = trueAt(r, i, 12);
  return row;
}

// Hands every row of the slice to the reading, pupil by pupil; the pupils without rows end in
// their turn.
std::string readRows(Pg& c, ClassData& data, Slice& slice, const ClassReading& reading) {
  std::string why;
  std::string roles;  // the slice's pupils as an array of names
  for (std::size_t i = slice.begin; i < slice.end; ++i) {
    roles += i == slice.begin ? "{\"" : ",\"";
    for (const char ch : data.pupils[i].role) {
      if (ch == '"' || ch == '\\') roles += '\\';
      roles += ch;
    }
    roles += '"';
  }
  roles += "}";
  if (!run(c, RowsCursor, {data.pupils[slice.begin].role, data.pupils[slice.end - 1].role, roles},
           why)) {
    return why;
  }
  std::size_t next = slice.begin;  // the first pupil not yet ended
  ClassPupil* current = nullptr;
  const auto endUpTo = [&](std::size_t end) -> std::string {
    for (; next < end; ++next) {
      if (std::string failed = reading.endOf(data.pupils[next]); !failed.empty()) return failed;
    }
    return "";
  };
  for (;;) {
    const Result r = run(c, FetchRows, {}, why);
    if (!r) return why;
    const int rows = PQntuples(r.get());
    if (rows == 0) break;
    for (int i = 0; i < rows; ++i) {
      const std::string_view role(PQgetvalue(r.get(), i, 0), std::size_t(PQgetlength(r.get(), i, 0)));
      if (!current || current->role != role) {
        current = pupilNamed(data, role);  // nobody of the class: a role that has left it
        if (!current) continue;
        const std::size_t index = std::size_t(current - data.pupils.data());
        if (std::string failed = endUpTo(index); !failed.empty()) return failed;
        next = index;  // ended once its rows are done
      }
      ++slice.rows;
      reading.rowOf(*current, rowAt(r.get(), i));
    }
  }
  return endUpTo(slice.end);
}

// A slice on a connection of its own, in the snapshot of the report's first connection.
void readSlice(const std::string& server, const std::string& snapshot, ClassData& data,
               Slice& slice, const ClassReading& reading) {
  Pg pg = Pg::connect(server, std::chrono::steady_clock::now() + std::chrono::seconds(10));
  if (!pg.ok()) {
    slice.failed = pg.error();
    return;
  }
  if (!run(pg, beginReading(), {}, slice.failed) ||
      !run(pg, "SET TRANSACTION SNAPSHOT '" + snapshot + "'", {}, slice.failed)) {
    return;
  }
  slice.failed = readRows(pg, data, slice, reading);
}

// Every pupil's rows, in slices read side by side; the first failure of any.
std::string readAllRows(Pg& c, const std::string& server, ClassData& data,
                        const std::function<ClassReading(std::size_t)>& readingOf) {
  std::string why;
  const Result r = run(c, "SELECT pg_export_snapshot()", {}, why);
  if (!r) return why;
  const std::string snapshot = textAt(r.get(), 0, 0);
  if (snapshot.find_first_not_of("0123456789ABCDEF-") != std::string::npos) {
    return "the server's snapshot is named " + snapshot;
  }
  const std::size_t pupils = data.pupils.size();
  const std::size_t count = std::min(Slices, pupils);
  std::vector<Slice> slices(count);
  std::vector<ClassReading> readings;
  for (std::size_t i = 0; i < count; ++i) {
    slices[i].begin = pupils * i / count;
    slices[i].end = pupils * (i + 1) / count;
    readings.push_back(readingOf(i));
  }
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < count; ++i) {
    threads.emplace_back(readSlice, std::cref(server), std::cref(snapshot), std::ref(data),
                         std::ref(slices[i]), std::cref(readings[i]));
  }
  for (std::thread& t : threads) t.join();
  for (const Slice& slice : slices) {
    if (!slice.failed.empty()) return slice.failed;
    data.rows += slice.rows;
  }
  return "";
}

}  // namespace

std::string readClass(Pg& c, const std::string& server, const std::string& asked, ClassData& data,
                      const std::function<ClassReading(std::size_t slice)>& readingOf) {
  std::string why, group;
  // The two weeks of a school are sorted in memory rather than on disk.
  if (!run(c, beginReading() + "; SET LOCAL work_mem = '256MB'", {}, why)) return why;
  if (why = checkTeacher(c, data); !why.empty()) return why;
  if (why = chooseClass(c, data.teacher, asked, group); !why.empty()) return why;
  for (const auto step : {readPupils, readFigures, readImpossibleTimes}) {
    if (why = step(c, data, group); !why.empty()) return why;
  }
  // The snapshot stays open for the slices until they are done.
  if (why = readAllRows(c, server, data, readingOf); !why.empty()) return why;
  run(c, "COMMIT", {}, why);
  return why;
}

}  // namespace classroom
