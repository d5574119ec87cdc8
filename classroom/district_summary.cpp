#include "classroom/district_summary.h"

#include <chrono>
#include <ostream>

#include "classroom/pg.h"

namespace classroom {

namespace {

// An answer as the table keeps it, ordered as the page orders them: by time, then by key.
// The seven days of an answer start on a Sunday at 00:00 UTC (2000-01-02 was one), before any
// Monday midnight of a time zone east of UTC-12, so that a week's end is at most 36 hours after
// the start of its seven days.
constexpr const char* Tables = R"(
CREATE TYPE morupo.district_answer AS (at timestamptz, answer_key text, "right" boolean,
                                       answer_ms bigint);
CREATE TABLE morupo.district_facts(
  school text NOT NULL, class name NOT NULL, pupil_key text NOT NULL,
  operation text NOT NULL, first integer NOT NULL, second integer NOT NULL,
  week timestamptz NOT NULL,                            -- the seven days of the newest answer
  latest morupo.district_answer[] NOT NULL,             -- the last two answers, oldest first
  before_week morupo.district_answer[] NOT NULL,        -- the last two before `week`
  before_week_ago morupo.district_answer[] NOT NULL,    -- the last two before `week` - 7 days
  answers bigint NOT NULL,
  PRIMARY KEY (school, class, pupil_key, operation, first, second));
CREATE TABLE morupo.district_facts_state(fresh boolean NOT NULL);
INSERT INTO morupo.district_facts_state VALUES (false);

-- The last two of at most two answers, oldest first, and one more: compared, not sorted.
CREATE FUNCTION morupo.last_two(list morupo.district_answer[], a morupo.district_answer)
RETURNS morupo.district_answer[] LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  n integer := cardinality(list);
BEGIN
  IF n = 0 THEN RETURN ARRAY[a]; END IF;
  IF a.answer_key = list[n].answer_key OR a.answer_key = list[1].answer_key THEN
    RETURN list;
  END IF;
  IF (a.at, a.answer_key) > (list[n].at, list[n].answer_key) THEN RETURN ARRAY[list[n], a]; END IF;
  IF n = 1 THEN RETURN ARRAY[a, list[1]]; END IF;
  IF (a.at, a.answer_key) > (list[1].at, list[1].answer_key) THEN RETURN ARRAY[a, list[2]]; END IF;
  RETURN list;
END $f$;

-- Each answer as it arrives, in whatever order: into the last two of all, and into the last two
-- before the seven days of the newest (and the seven before) when it is older; a newer seven
-- days moves the lists along.
CREATE FUNCTION morupo.summary_of_answer() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  a morupo.district_answer := ROW(NEW.at, NEW.answer_key, NEW."right", NEW.answer_ms);
  w timestamptz := date_bin('7 days', NEW.at, timestamptz '2000-01-02 00:00+00');
  f record;
BEGIN
  SELECT d.week, d.latest, d.before_week, d.before_week_ago INTO f FROM morupo.district_facts d
  WHERE d.school = NEW.school AND d.class = NEW.class AND d.pupil_key = NEW.pupil_key
    AND d.operation = NEW.operation AND d.first = NEW.first AND d.second = NEW.second
  FOR UPDATE;
  IF NOT FOUND THEN
    INSERT INTO morupo.district_facts VALUES (NEW.school, NEW.class, NEW.pupil_key,
      NEW.operation, NEW.first, NEW.second, w, ARRAY[a], '{}', '{}', 1);
    RETURN NEW;
  END IF;
  IF w > f.week THEN
    f.before_week_ago := CASE WHEN w = f.week + interval '7 days' THEN f.before_week
                              ELSE f.latest END;
    f.before_week := f.latest;
    f.week := w;
  ELSE
    IF NEW.at < f.week THEN f.before_week := morupo.last_two(f.before_week, a); END IF;
    IF NEW.at < f.week - interval '7 days' THEN
      f.before_week_ago := morupo.last_two(f.before_week_ago, a);
    END IF;
  END IF;
  UPDATE morupo.district_facts d SET week = f.week, latest = morupo.last_two(f.latest, a),
    before_week = f.before_week, before_week_ago = f.before_week_ago, answers = d.answers + 1
  WHERE d.school = NEW.school AND d.class = NEW.class AND d.pupil_key = NEW.pupil_key
    AND d.operation = NEW.operation AND d.first = NEW.first AND d.second = NEW.second;
  RETURN NEW;
END $f$;

CREATE FUNCTION morupo.district_facts_stale() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  UPDATE morupo.district_facts_state SET fresh = false WHERE fresh;
  RETURN NULL;
END $f$;
)";

// The triggers, ALWAYS so that they fire in the subscriptions' workers. The row trigger fires
// after school_of_answer (by name), which gives the row its school; a row that trigger refuses
// never reaches it, and the district takes rows from the subscriptions alone, which insert them
// plainly: a row it counts is a row inserted, or the transaction fails with it. A school's change
// or deletion marks the table stale through a trigger on each row: a subscription's worker fires
// row triggers only, never those of a statement. A truncation has only a statement's.
constexpr const char* Triggers = R"(
DROP TRIGGER IF EXISTS summary_of_answer ON morupo.published_answers;
DROP TRIGGER IF EXISTS district_facts_stale ON morupo.published_answers;
DROP TRIGGER IF EXISTS district_facts_truncated ON morupo.published_answers;
CREATE TRIGGER summary_of_answer BEFORE INSERT ON morupo.published_answers
  FOR EACH ROW EXECUTE FUNCTION morupo.summary_of_answer();
ALTER TABLE morupo.published_answers ENABLE ALWAYS TRIGGER summary_of_answer;
CREATE TRIGGER district_facts_stale AFTER UPDATE OR DELETE
  ON morupo.published_answers FOR EACH ROW EXECUTE FUNCTION morupo.district_facts_stale();
ALTER TABLE morupo.published_answers ENABLE ALWAYS TRIGGER district_facts_stale;
CREATE TRIGGER district_facts_truncated AFTER TRUNCATE
  ON morupo.published_answers FOR EACH STATEMENT EXECUTE FUNCTION morupo.district_facts_stale();
ALTER TABLE morupo.published_answers ENABLE ALWAYS TRIGGER district_facts_truncated;
)";

// The table made from the answers there, none arriving meanwhile. The answers of a fact in order
// from the newest: `n` counts them, and those of the newest's seven days and later come first.
constexpr const char* Fill = R"(
TRUNCATE morupo.district_facts;
SET LOCAL work_mem = '256MB';
INSERT INTO morupo.district_facts
SELECT school, class, pupil_key, operation, first, second, week,
       array_agg(a ORDER BY (a).at, (a).answer_key) FILTER (WHERE n <= 2),
       coalesce(array_agg(a ORDER BY (a).at, (a).answer_key)
                  FILTER (WHERE (a).at < week AND n <= since_week + 2), '{}'),
       coalesce(array_agg(a ORDER BY (a).at, (a).answer_key)
                  FILTER (WHERE (a).at < week - interval '7 days' AND n <= since_week_ago + 2),
                '{}'),
       count(*)
FROM (
  SELECT y.*, count(*) FILTER (WHERE (a).at >= week) OVER g AS since_week,
         count(*) FILTER (WHERE (a).at >= week - interval '7 days') OVER g AS since_week_ago
  FROM (
    SELECT school, class, pupil_key, operation, first, second,
           ROW(at, answer_key, "right", answer_ms)::morupo.district_answer AS a,
           row_number() OVER g AS n,
           date_bin('7 days', first_value(at) OVER g, timestamptz '2000-01-02 00:00+00') AS week
    FROM morupo.published_answers
    WINDOW g AS (PARTITION BY school, class, pupil_key, operation, first, second
                 ORDER BY at DESC, answer_key DESC)) y
  WINDOW g AS (PARTITION BY school, class, pupil_key, operation, first, second)) z
GROUP BY school, class, pupil_key, operation, first, second, week;
UPDATE morupo.district_facts_state SET fresh = true;
SELECT count(*) || ' facts of pupils from ' || coalesce(sum(answers), 0) || ' answers'
FROM morupo.district_facts;
)";

// How many pupils the answers hold, known to the planner as one figure rather than as a product
// of each column's: the page's weekly counts then hash a pupil's answers instead of sorting the
// two weeks. Analysed when made over answers there already.
constexpr const char* Statistics = R"(
CREATE STATISTICS IF NOT EXISTS morupo.published_answers_pupils (ndistinct)
  ON school, class, pupil_key FROM morupo.published_answers;
SELECT NOT EXISTS (SELECT FROM pg_statistic_ext s JOIN pg_statistic_ext_data d ON d.stxoid = s.oid
                   WHERE s.stxname = 'published_answers_pupils' AND d.stxdndistinct IS NOT NULL)
)";

constexpr const char* What =
    "the table morupo.district_facts, each pupil's latest answers of each fact";

}  // namespace

const char* const SummaryUsable = R"(
SELECT s.fresh AND NOT EXISTS (
  SELECT FROM morupo.published_answers a
  WHERE a.at >= date_bin('7 days', timestamptz 'epoch' + $1::bigint * interval '1 millisecond',
                         timestamptz '2000-01-02 00:00+00') + interval '14 days')
FROM morupo.district_facts_state s)";

// The classes by the table's key, one step of its index each.
const char* const SummaryClassesSelect = R"(
WITH RECURSIVE c AS (
  (SELECT school, class FROM morupo.district_facts ORDER BY school, class LIMIT 1)
  UNION ALL
  SELECT n.school, n.class FROM c, LATERAL (
    SELECT f.school, f.class FROM morupo.district_facts f
    WHERE (f.school, f.class) > (c.school, c.class) ORDER BY f.school, f.class LIMIT 1) n)
SELECT s.name, c.class FROM morupo.district_schools s LEFT JOIN c ON c.school = s.name
ORDER BY s.name, c.class)";

const char* const SummaryAnswersCount =
    "SELECT coalesce(sum(answers), 0) FROM morupo.district_facts";

// A fact whose newest answer is before the week's end gives its last two; another gives the last
// two of those before the start of the end's seven days (or of the seven after, where its newest
// answer lies) and its answers from that start to the end. Only the facts whose last two are
// both right within $2 ms each are sent: no other can be known by heart.
const char* const SummaryLatestCursor = R"(
DECLARE latest NO SCROLL CURSOR FOR
WITH w AS (
  SELECT t, date_bin('7 days', t, timestamptz '2000-01-02 00:00+00') AS b
  FROM (SELECT timestamptz 'epoch' + $1::bigint * interval '1 millisecond' AS t) x),
since AS (
  SELECT a.school, a.class, a.pupil_key, a.operation, a.first, a.second,
         array_agg(ROW(a.at, a.answer_key, a."right", a.answer_ms)::morupo.district_answer)
           AS answers
  FROM morupo.published_answers a CROSS JOIN w WHERE a.at >= w.b AND a.at < w.t
  GROUP BY 1, 2, 3, 4, 5, 6),
two AS (
  SELECT f.school, f.class, f.pupil_key, f.operation, f.first, f.second,
         CASE WHEN (f.latest[cardinality(f.latest)]).at < w.t THEN f.latest
              WHEN s.answers IS NULL THEN CASE WHEN f.week = w.b THEN f.before_week
                                               ELSE f.before_week_ago END
         ELSE (SELECT array_agg(ROW(x.at, x.answer_key, x."right", x.answer_ms)
                                  ::morupo.district_answer ORDER BY x.at, x.answer_key)
               FROM (SELECT x.* FROM unnest(CASE WHEN f.week = w.b THEN f.before_week
                                                 ELSE f.before_week_ago END
                                            || coalesce(s.answers, '{}')) x
                     ORDER BY x.at DESC, x.answer_key DESC LIMIT 2) x) END AS last
  FROM morupo.district_facts f CROSS JOIN w
  LEFT JOIN since s USING (school, class, pupil_key, operation, first, second))
SELECT t.school, t.class, t.pupil_key, t.operation, t.first, t.second, x."right",
       coalesce(x.answer_ms, -1)
FROM two t CROSS JOIN unnest(t.last) x
WHERE cardinality(t.last) = 2 AND (t.last[1])."right" AND (t.last[2])."right"
  AND (t.last[1]).answer_ms BETWEEN 0 AND $2::bigint
  AND (t.last[2]).answer_ms BETWEEN 0 AND $2::bigint
ORDER BY t.school, t.class, t.pupil_key, t.operation, t.first, t.second, x.at, x.answer_key)";

// The table is made in a transaction of its own, after the district's tables: the answers are
// locked from its first statement, so that each is either there for the filling or passes
// through the trigger.
bool setUpDistrictSummary(Pg& pg, const std::string& command, std::ostream& out,
                          std::ostream& err) {
  // Filling the table reads every answer the district holds: minutes for a large district.
  const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::hours(2);
  const auto fail = [&] {
    err << "morupo: " << command << ": " << What << ": " << pg.error() << "\n";
    pg.run("ROLLBACK", std::chrono::steady_clock::now() + std::chrono::seconds(10));
    return false;
  };
  if (!pg.run("BEGIN; SELECT pg_advisory_xact_lock(hashtext('morupo district setup'));"
              " SET LOCAL lock_timeout = '3s'; SET LOCAL client_min_messages = warning;"
              " LOCK TABLE morupo.published_answers IN SHARE ROW EXCLUSIVE MODE",
              deadline)) {
    return fail();
  }
  Result unknown = pg.run(Statistics, deadline);
  if (!unknown || (Pg::value(unknown.get(), 0, 0) == "t" &&
                   !pg.run("ANALYZE morupo.published_answers", deadline))) {
    return fail();
  }
  Result made = pg.run("SELECT to_regclass('morupo.district_facts_state') IS NOT NULL", deadline);
  if (!made) return fail();
  std::string step = "made";
  if (Pg::value(made.get(), 0, 0) == "t") {
    Result fresh = pg.run(
        "SELECT s.fresh AND (SELECT count(*) FROM pg_trigger WHERE tgrelid ="
        " 'morupo.published_answers'::regclass AND tgenabled = 'A' AND tgname IN"
        " ('summary_of_answer', 'district_facts_stale', 'district_facts_truncated')) = 3"
        " FROM morupo.district_facts_state s",
        deadline);
    if (!fresh) return fail();
    if (Pg::value(fresh.get(), 0, 0) == "t") {
      out << "  there already: " << What << "\n";
      return bool(pg.run("COMMIT", deadline)) || fail();
    }
    step = "made again (the answers were changed, or its triggers were off)";
  } else if (!pg.run(Tables, deadline)) {
    return fail();
  }
  if (!pg.run(Triggers, deadline)) return fail();
  Result filled = pg.run(Fill, deadline);
  if (!filled || !pg.run("COMMIT", deadline)) return fail();
  out << "  " << step << ": " << What << ": " << Pg::value(filled.get(), 0, 0) << "\n";
  return true;
}

}  // namespace classroom
