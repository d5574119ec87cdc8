#!/usr/bin/env bash
# Fills a class server with generated pupils and a school year of their rows, for measuring the
# class report: PUPILS login roles named PREFIX0001... (members of morupo_pupil), each with about
# ANSWERS practice answers over the 40 weeks that end today, on the school days (Monday to
# Friday), in phrases of ten answers three seconds apart, each phrase between its start and its
# end row. The rows are made on the server itself by one INSERT from generate_series, so that a
# school of a thousand pupils (some 2.4 · 10^7 rows) takes minutes, not hours.
#
# Usage: fill_class.sh CONNECTION PUPILS ANSWERS [PREFIX]
#   CONNECTION  a libpq connection string of a role that owns the class's tables (the setup's)
# The months of the year are made as the setup makes them; the tables are analysed at the end.
set -euo pipefail
connection=$1
pupils=$2
answers=$3
prefix=${4:-pupil}

school_days=200  # 40 weeks of five days
phrases=$(((answers + 10 * school_days - 1) / (10 * school_days)))

psql -X -q -v ON_ERROR_STOP=1 -d "$connection" \
  -v pupils="$pupils" -v phrases="$phrases" -v prefix="$prefix" <<'SQL'
SELECT morupo.make_months((now() AT TIME ZONE 'UTC') - interval '41 weeks', 11);

-- The pupils: login roles of the class, each with one record on one machine.
SELECT format('CREATE ROLE %I LOGIN IN ROLE morupo_pupil', :'prefix' || lpad(n::text, 4, '0'))
FROM generate_series(1, :pupils) n
WHERE NOT EXISTS (SELECT FROM pg_roles WHERE rolname = :'prefix' || lpad(n::text, 4, '0')) \gexec

SELECT setseed(0.27);
CREATE TEMP TABLE fill_pupils AS
SELECT n, :'prefix' || lpad(n::text, 4, '0') AS role,
       md5(:'prefix' || n)::uuid AS record_id,
       0.70 + 0.28 * random() AS skill,   -- the share right of an easy fact
       (random() * 3600000)::bigint AS late -- when in the morning the pupil plays
FROM generate_series(1, :pupils) n;
CREATE TEMP TABLE fill_days AS
SELECT row_number() OVER (ORDER BY d) - 1 AS i,
       (extract(epoch FROM d) * 1000)::bigint AS ms
FROM generate_series(date_trunc('day', now() AT TIME ZONE 'UTC') - interval '279 days',
                     date_trunc('day', now() AT TIME ZONE 'UTC'), interval '1 day') d
WHERE extract(isodow FROM d) < 6;

-- Each row is one the game could send, as the server's checks take it: a record's rows are
-- numbered from 1, `at` is `at_ms` as the sync sends it, and only an answer fills the answer's
-- columns. Rows 0 and 11 of a phrase are its start and end, 1 to 10 its answers; each answer
-- draws its operation and operands as the game's buttons would (a subquery with random() in its
-- list is evaluated row by row). A fact is the harder the larger its product (of a division, its
-- dividend).
INSERT INTO morupo.entries (pupil, record_id, row_id, at, at_ms, kind, operation, first, second,
                            expected, typed, "right", answer_ms, in_phrase, age, level, shown)
SELECT role, record_id, row_id + 1, to_timestamp(at_ms / 1000.0), at_ms, kind,
       CASE WHEN answer THEN sign END, CASE WHEN answer THEN a END, CASE WHEN answer THEN b END,
       CASE WHEN answer THEN expected END,
       CASE WHEN answer THEN (expected + (NOT good)::int)::text END,
       CASE WHEN answer THEN good END,
       CASE WHEN answer THEN 1500 + floor(r3 * 6000)::bigint END,
       CASE WHEN answer THEN true END, 1 + day / 60, least(7, day / 30),
       CASE WHEN answer THEN true END
FROM (
  SELECT *, CASE op WHEN 0 THEN a + b WHEN 1 THEN a - b WHEN 2 THEN a * b ELSE a / b END
              AS expected,
         r4 < skill - (CASE op WHEN 3 THEN a ELSE a * b END) / 400.0 AS good
  FROM (
    SELECT *, (ARRAY['＋', '－', '×', '÷'])[op + 1] AS sign,
           CASE op WHEN 1 THEN 2 + floor(r2 * 8)::int
                   WHEN 3 THEN (1 + floor(r2 * 9)::int) * (2 + floor(r3 * 8)::int)
                   ELSE 1 + floor(r2 * 9)::int END AS a,
           CASE op WHEN 1 THEN 1 + floor(r3 * (1 + floor(r2 * 8)))::int
                   WHEN 3 THEN 1 + floor(r2 * 9)::int
                   ELSE 1 + floor(r3 * 9)::int END AS b
    FROM (
      SELECT p.role, p.record_id, p.skill, (d.i * :phrases + ph) * 12 + k AS row_id,
             d.ms + 32400000 + p.late + ph * 45000 + k * 3000 AS at_ms, d.i::int AS day,
             CASE k WHEN 0 THEN 'start' WHEN 11 THEN 'phrase_end' ELSE 'answer' END AS kind,
             k BETWEEN 1 AND 10 AS answer,
             floor(random() * 4)::int AS op, random() AS r2, random() AS r3, random() AS r4
      FROM fill_pupils p CROSS JOIN fill_days d CROSS JOIN generate_series(0, :phrases - 1) ph
      CROSS JOIN generate_series(0, 11) k
    ) drawn
  ) operands
) facts
ON CONFLICT DO NOTHING;
ANALYZE morupo.entries;
SQL
