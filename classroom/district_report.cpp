#include "classroom/district_report.h"

#include <libpq-fe.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

#include "classroom/class_report.h"
#include "classroom/district_summary.h"
#include "classroom/pg.h"
#include "record/calendar.h"
#include "record/facts.h"
#include "record/fluency.h"
#include "report/district_page.h"
#include "report/page_file.h"

namespace classroom {

using namespace report;

namespace {

// The district's statements stop at the server after this, and the page says so.
constexpr int StatementSeconds = 60;
Deadline statementDeadline() {
  return std::chrono::steady_clock::now() + std::chrono::seconds(StatementSeconds + 1);
}

// The rows are fetched this many at a time, so that the page's memory does not grow with them.
constexpr int FetchRows = 20000;

std::string textAt(const PGresult* r, int row, int column) {
  return std::string(PQgetvalue(r, row, column), std::size_t(PQgetlength(r, row, column)));
}
int numberAt(const PGresult* r, int row, int column) {
  return static_cast<int>(std::strtol(PQgetvalue(r, row, column), nullptr, 10));
}

// Where the weeks begin and end, as timestamps from the milliseconds $1, $2, $3.
constexpr const char* Bounds = R"(
bounds AS (
  SELECT timestamptz 'epoch' + $1::bigint * interval '1 millisecond' AS lo,
         timestamptz 'epoch' + $2::bigint * interval '1 millisecond' AS mid,
         timestamptz 'epoch' + $3::bigint * interval '1 millisecond' AS hi))";

// Every school, with each class that has answers; a school without any has one row, its class
// NULL.
constexpr const char* ClassesSelect = R"(
SELECT s.name, c.class FROM morupo.district_schools s
LEFT JOIN (SELECT DISTINCT school, class FROM morupo.published_answers) c ON c.school = s.name
ORDER BY s.name, c.class)";

// Each class's week: its pupils who answered, their answers and those right. Counted pupil by
// pupil first, so that the server hashes the answers into a few groups instead of sorting them.
constexpr const char* WeeksSelect = R"(
SELECT school, class, this_week, count(*), sum(answers), sum(rights)
FROM (SELECT a.school, a.class, a.at >= b.mid AS this_week, a.pupil_key, count(*) AS answers,
             count(*) FILTER (WHERE a."right") AS rights
      FROM morupo.published_answers a, bounds b WHERE a.at >= b.lo AND a.at < b.hi
      GROUP BY 1, 2, 3, 4) p
GROUP BY 1, 2, 3)";

// Each fact a pupil of the district answered in the two weeks, and how many pupils find it hard,
// as the class page counts it.
constexpr const char* HardestSelect = R"(,
facts AS (
  SELECT a.operation, a.first, a.second, count(*) AS asked,
         count(*) FILTER (WHERE a."right") AS rights
  FROM morupo.published_answers a, bounds b WHERE a.at >= b.lo AND a.at < b.hi
  GROUP BY a.school, a.pupil_key, a.operation, a.first, a.second),
hardest AS (
  SELECT operation, first, second,
         count(*) FILTER (WHERE asked - rights >= $4::int AND rights * 100 < asked * $5::int)
           AS hard,
         count(*) AS pupils, sum(asked) AS asked, sum(rights) AS rights
  FROM facts GROUP BY operation, first, second)
SELECT operation, first, second, hard, pupils, asked, rights FROM hardest WHERE hard > 0
ORDER BY hard DESC, rights::float8 / asked, operation, first, second LIMIT $6::int)";

// Each pupil's last two answers of each fact before $1 (ms), in order of time: all that the rule
// of facts known by heart reads.
constexpr const char* LatestCursor = R"(
DECLARE latest NO SCROLL CURSOR FOR
SELECT school, class, pupil_key, operation, first, second, "right", coalesce(answer_ms, -1)
FROM (SELECT a.*, row_number() OVER (PARTITION BY school, class, pupil_key, operation, first,
                                     second ORDER BY at DESC, answer_key DESC) AS n
      FROM morupo.published_answers a
      WHERE a.at < timestamptz 'epoch' + $1::bigint * interval '1 millisecond') x
WHERE n <= 2
ORDER BY school, class, pupil_key, operation, first, second, at, answer_key)";

using ClassKey = std::pair<std::string, std::string>;

class Reader {
 public:
  Reader(Pg& pg, DistrictData& data) : pg_(pg), data_(data) {}

  std::string read() {
    const std::string begin =
        "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY;"
        " SET LOCAL statement_timeout = '" +
        std::to_string(StatementSeconds) + "s'";
    if (!run(begin, {}) || !summaryUsable() || !classes() || !weeks() || !hardest() ||
        !fluent(data_.weeks.thisWeekMs, &DistrictClass::weekBefore) ||
        !fluent(data_.weeks.nextWeekMs, &DistrictClass::thisWeek) || !run("COMMIT", {})) {
      return why_;
    }
    return "";
  }

 private:
  Result run(const std::string& sql, const std::vector<std::string>& parameters) {
    std::vector<Pg::Param> params;
    for (const std::string& p : parameters) params.push_back({false, p});
    Result r = pg_.run(sql, params, statementDeadline());
    if (!r && why_.empty()) why_ = pg_.error();
    return r;
  }

  std::vector<std::string> weekBounds() const {
    const ClassWeeks& w = data_.weeks;
    return {std::to_string(w.weekBeforeMs), std::to_string(w.thisWeekMs),
            std::to_string(w.nextWeekMs)};
  }

  // Whether the table of each pupil's latest answers serves this page (district_summary.h).
  bool summaryUsable() {
    Result made = run("SELECT to_regclass('morupo.district_facts_state') IS NOT NULL", {});
    if (!made) return false;
    if (Pg::value(made.get(), 0, 0) != "t") return true;
    Result usable = run(SummaryUsable, {std::to_string(data_.weeks.thisWeekMs)});
    summary_ = usable && Pg::value(usable.get(), 0, 0) == "t";
    return usable && (!summary_ || run("SET LOCAL work_mem = '256MB'", {}));
  }

  bool classes() {
    Result r = run(summary_ ? SummaryClassesSelect : ClassesSelect, {});
    Result n =
        r ? run(summary_ ? SummaryAnswersCount : "SELECT count(*) FROM morupo.published_answers",
                {})
          : nullptr;
    if (!n) return false;
    data_.answers = std::strtoll(PQgetvalue(n.get(), 0, 0), nullptr, 10);
    for (int i = 0; i < PQntuples(r.get()); ++i) {
      const std::string school = textAt(r.get(), i, 0), group = textAt(r.get(), i, 1);
      index_[{school, group}] = data_.classes.size();
      data_.classes.push_back({school, group, {}, {}});
    }
    return true;
  }

  DistrictClass* classOf(const std::string& school, const std::string& group) {
    const auto found = index_.find({school, group});
    return found == index_.end() ? nullptr : &data_.classes[found->second];
  }

  bool weeks() {
    Result r = run(std::string("WITH") + Bounds + WeeksSelect, weekBounds());
    for (int i = 0; r && i < PQntuples(r.get()); ++i) {
      DistrictClass* c = classOf(textAt(r.get(), i, 0), textAt(r.get(), i, 1));
      if (!c) continue;  // not there in this snapshot: cannot be
      DistrictWeek& w = PQgetvalue(r.get(), i, 2)[0] == 't' ? c->thisWeek : c->weekBefore;
      w.pupils = numberAt(r.get(), i, 3);
      w.answers = numberAt(r.get(), i, 4);
      w.right = numberAt(r.get(), i, 5);
    }
    return bool(r);
  }

  bool hardest() {
    std::vector<std::string> params = weekBounds();
    for (const int n : {HardFactWrong, HardFactSharePercent, HardestShown})
      params.push_back(std::to_string(n));
    Result r = run(std::string("WITH") + Bounds + HardestSelect, params);
    for (int i = 0; r && i < PQntuples(r.get()); ++i) {
      const auto n = [&](int column) { return numberAt(r.get(), i, column); };
      data_.hardest.push_back(
          {record::operationIndex(textAt(r.get(), i, 0)), n(1), n(2), n(3), n(4), n(5), n(6)});
    }
    return bool(r);
  }

  // The facts known by heart before `beforeMs`, of each pupil, added into each class's week.
  bool fluent(std::int64_t beforeMs, DistrictWeek DistrictClass::*week) {
    const std::vector<std::string> until{std::to_string(beforeMs)},
        quickUntil{until[0], std::to_string(record::FluentMs)};
    if (!run(summary_ ? SummaryLatestCursor : LatestCursor, summary_ ? quickUntil : until))
      return false;
    std::string pupil;
    DistrictClass* of = nullptr;
    auto tracker = std::make_unique<record::FluencyTracker>();
    const auto endPupil = [&] {
      for (int op = 0; of && op < 4; ++op) (of->*week).fluent += tracker->fluentCount(op);
      *tracker = {};
    };
    for (;;) {
      Result r = run("FETCH " + std::to_string(FetchRows) + " FROM latest", {});
      if (!r) return false;
      const int rows = PQntuples(r.get());
      for (int i = 0; i < rows; ++i) {
        const std::string key =
            textAt(r.get(), i, 0) + '\n' + textAt(r.get(), i, 1) + '\n' + textAt(r.get(), i, 2);
        if (key != pupil) {
          endPupil();
          pupil = key;
          of = classOf(textAt(r.get(), i, 0), textAt(r.get(), i, 1));
        }
        record::Practice p;
        p.op = static_cast<std::int8_t>(record::operationIndex(textAt(r.get(), i, 3)));
        p.first = static_cast<std::int16_t>(numberAt(r.get(), i, 4));
        p.second = static_cast<std::int16_t>(numberAt(r.get(), i, 5));
        p.right = PQgetvalue(r.get(), i, 6)[0] == 't';
        p.answerMs = numberAt(r.get(), i, 7);
        tracker->add(p);
      }
      if (rows < FetchRows) break;
    }
    endPupil();
    return bool(run("CLOSE latest", {}));
  }

  Pg& pg_;
  DistrictData& data_;
  std::map<ClassKey, std::size_t> index_;
  std::string why_;
  bool summary_ = false;
};

}  // namespace

std::string readDistrict(Pg& pg, DistrictData& data) { return Reader(pg, data).read(); }

std::string writeDistrictReport(const std::string& connection, const std::string& outPath,
                                const ReportOptions& options) {
  const record::Calendar calendar{options.utc};
  Pg server = Pg::connect(connection, std::chrono::steady_clock::now() + std::chrono::seconds(10));
  if (!server.ok()) return "the district's server cannot be reached: " + server.error();
  DistrictData data;
  data.weeks = weeksOf(calendar, options.nowMs);
  if (std::string why = readDistrict(server, data); !why.empty()) {
    return "the district's server: " + why;
  }
  return writePageFile(outPath, districtPage(data, calendar, options.nowMs));
}

}  // namespace classroom
