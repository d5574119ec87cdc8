#!/usr/bin/env bash
# Measures the district's page, `PROGRAM --district-report`, over SCHOOLS schools of PUPILS
# pupils each and WEEKS school weeks of their answers, on a district server of its own
# (tests/support/pg_server.sh, 1 GB of shared buffers, fsync=off). The district's tables are made
# by the first PROGRAM's --district-setup, its schools subscribed to one school's server made for
# the purpose (then stopped: the page reads the district alone). The answers are generated on the
# district's server, one INSERT … SELECT generate_series a school day, in time order as they would
# arrive, in the shape of tools/class/fill_class.sh (ten phrases of ten answers a day, three
# seconds apart, 33 classes a school), with the table's triggers and constraints disabled by the
# administrator for the fill and its indexes built after. Then each PROGRAM runs --district-setup
# (timed: what it adds to the rows there) and its page RUNS times: the wall time and peak memory,
# median and range. With EXPLAIN=1 one more run of each PROGRAM logs the plans of its statements
# that take over half a second (auto_explain, ANALYZE and BUFFERS), printed after its figures.
#
# Usage: page_figures.sh SCHOOLS PUPILS WEEKS RUNS PROGRAM...
# KEEP=1 keeps the district's server and prints its folder; DISTRICT=FOLDER measures a server so
# kept, made and filled before, instead of making one.
# Refuses a fill that would pass BUDGET_GB (35) of disk, at some 650 bytes a row with the sorts.
set -euo pipefail
schools=$1 pupils=$2 weeks=$3 runs=$4
shift 4
programs=("$@")
here=$(cd "$(dirname "$0")/../.." && pwd)
pg="$here/tests/support/pg_server.sh"
rows=$((schools * pupils * weeks * 5 * 100))
need_gb=$((rows * 650 / 1000000000))
echo "$rows answers to make; about $need_gb GB of disk with the page's sorts"
if ((need_gb > ${BUDGET_GB:-35})); then
  echo "that is more than ${BUDGET_GB:-35} GB: fewer weeks, schools or pupils" >&2
  exit 1
fi
work=$(mktemp -d)
school= district=
cleanup() {
  [ -z "$school" ] || bash "$pg" stop "$school"
  if [[ -n $district && ${KEEP:-0} = 1 ]]; then
    bash "$pg" halt "$district"
    echo "the district's server is kept, halted, in $district"
  elif [[ -n $district ]]; then
    bash "$pg" stop "$district"
  fi
  rm -rf "$work"
}
trap cleanup EXIT
as_admin() { # folder program arguments...
  local folder=$1
  shift
  mkdir -p "$work/conf-$(basename "$folder")/morupo"
  echo "server = $(bash "$pg" conninfo "$folder" admin)" \
    >"$work/conf-$(basename "$folder")/morupo/class.conf"
  XDG_CONFIG_HOME="$work/conf-$(basename "$folder")" "$@"
}
district_options="-c shared_buffers=1GB -c max_wal_size=4GB"
if [[ -n ${DISTRICT:-} ]]; then
  district=$DISTRICT
  PG_SERVER_OPTIONS=$district_options bash "$pg" resume "$district"
  cp "$district/schools.conf" "$work/schools.conf"
else
school=$(PG_SERVER_OPTIONS="-c max_replication_slots=40 -c max_wal_senders=40" \
  bash "$pg" start logical)
district=$(PG_SERVER_OPTIONS=$district_options bash "$pg" start)

as_admin "$school" "${programs[0]}" --class-setup --teacher teacher >/dev/null
as_admin "$school" "${programs[0]}" --school-publish >/dev/null
for n in $(seq "$schools"); do
  printf 'school%02d = %s\n' "$n" "$(bash "$pg" conninfo "$school" morupo_district)"
done >"$work/schools.conf"
cp "$work/schools.conf" "$district/schools.conf"
as_admin "$district" "${programs[0]}" --district-setup "$work/schools.conf" >/dev/null
bash "$pg" psql "$district" admin -Atc "SELECT format('ALTER SUBSCRIPTION %I DISABLE', subname)
  FROM pg_subscription" | while read -r line; do bash "$pg" psql "$district" admin -c "$line"; done
bash "$pg" stop "$school"
school=

fill=$(date +%s)
bash "$pg" psql "$district" admin -v pupils="$pupils" -v weeks="$weeks" <<'SQL'
SET maintenance_work_mem = '1GB';
ALTER TABLE morupo.published_answers DISABLE TRIGGER ALL;
ALTER TABLE morupo.published_answers DROP CONSTRAINT published_answers_pkey;
DROP INDEX morupo.published_answers_at;
SELECT setseed(0.39);
CREATE TABLE fill_pupils AS
SELECT s.name AS school, encode(sha256(convert_to(s.name || '/' || n, 'UTF8')), 'hex') AS pupil_key,
       'kumi_' || (n % 33 + 1) AS class,
       0.70 + 0.28 * random() AS skill,    -- the share right of an easy fact
       (random() * 3600000)::bigint AS late -- when in the morning the pupil plays
FROM morupo.district_schools s CROSS JOIN generate_series(1, :pupils) n;
-- The school days of the WEEKS weeks that end today.
SELECT format($i$
INSERT INTO morupo.published_answers (school, answer_key, pupil_key, class, at, operation, first,
                                      second, "right", answer_ms)
SELECT school, encode(sha256(convert_to(pupil_key || '/%1$s/' || ph || '/' || k, 'UTF8')), 'hex'),
       pupil_key, class, to_timestamp(at_ms / 1000.0), sign, a, b,
       r4 < skill - (CASE op WHEN 3 THEN a ELSE a * b END) / 400.0, 1500 + floor(r3 * 6000)::bigint
FROM (
  SELECT *, (ARRAY['＋', '－', '×', '÷'])[op + 1] AS sign,
         CASE op WHEN 1 THEN 2 + floor(r2 * 8)::int
                 WHEN 3 THEN (1 + floor(r2 * 9)::int) * (2 + floor(r3 * 8)::int)
                 ELSE 1 + floor(r2 * 9)::int END AS a,
         CASE op WHEN 1 THEN 1 + floor(r3 * (1 + floor(r2 * 8)))::int
                 WHEN 3 THEN 1 + floor(r2 * 9)::int
                 ELSE 1 + floor(r3 * 9)::int END AS b
  FROM (
    SELECT p.*, ph, k, %2$s::bigint + 32400000 + p.late + ph * 45000 + k * 3000 AS at_ms,
           floor(random() * 4)::int AS op, random() AS r2, random() AS r3, random() AS r4
    FROM fill_pupils p CROSS JOIN generate_series(0, 9) ph CROSS JOIN generate_series(1, 10) k
  ) drawn
) operands$i$, to_char(d, 'YYYY-MM-DD'), (extract(epoch FROM d) * 1000)::bigint)
FROM generate_series(date_trunc('day', now() AT TIME ZONE 'UTC') - (:weeks * 7 - 1) * interval '1 day',
                     date_trunc('day', now() AT TIME ZONE 'UTC'), interval '1 day') d
WHERE extract(isodow FROM d) < 6 ORDER BY d \gexec
DROP TABLE fill_pupils;
ALTER TABLE morupo.published_answers ADD PRIMARY KEY (school, answer_key);
CREATE INDEX published_answers_at ON morupo.published_answers (at);
ALTER TABLE morupo.published_answers ENABLE TRIGGER ALL;
ALTER TABLE morupo.published_answers ENABLE ALWAYS TRIGGER school_of_answer;
-- A table made from the answers by a setup before the fill no longer holds them all.
DO $$ BEGIN
  IF to_regclass('morupo.district_facts_state') IS NOT NULL THEN
    UPDATE morupo.district_facts_state SET fresh = false;
  END IF;
END $$;
VACUUM ANALYZE morupo.published_answers;
SQL
echo "filled in $(($(date +%s) - fill)) s"
fi
sizes() {
  bash "$pg" psql "$district" admin -Atc "SELECT count(*) || ' rows; the table '
    || pg_size_pretty(pg_table_size('morupo.published_answers')) || ', its indexes '
    || pg_size_pretty(pg_indexes_size('morupo.published_answers')) || ', the database '
    || pg_size_pretty(pg_database_size(current_database())) FROM morupo.published_answers"
}
sizes

mkdir -p "$district/pages"
echo "uptime before: $(uptime)"
for program in "${programs[@]}"; do
  start=$(date +%s.%N)
  as_admin "$district" "$program" --district-setup "$work/schools.conf" | tail -3
  printf '%s --district-setup: %.1f s\n' "$program" "$(echo "$(date +%s.%N) - $start" | bc -l)"
  times=() peaks=()
  for _ in $(seq "$runs"); do
    line=$(as_admin "$district" /usr/bin/time -f '%e %M %x' "$program" --district-report \
      "$district/pages/district.html" 2>&1 >/dev/null | tail -1)
    read -r seconds kib status <<<"$line"
    [ "$status" = 0 ] || { echo "  exit status $status:" >&2; head -3 "$district/pages/district.html" >&2 2>/dev/null || true; }
    echo "  run: $seconds s, $((kib / 1024)) MB"
    times+=("$seconds")
    peaks+=("$kib")
  done
  if [[ ${EXPLAIN:-0} = 1 ]]; then
    from=$(wc -l <"$district/server.log")
    PGOPTIONS="-c session_preload_libraries=auto_explain -c auto_explain.log_min_duration=500 -c auto_explain.log_analyze=on -c auto_explain.log_buffers=on" \
      as_admin "$district" "$program" --district-report "$district/pages/district.html"
    tail -n +"$((from + 1))" "$district/server.log" |
      awk '/duration: .* plan:/ {p = 1; print; next} p && /^\t/ {print; next} {p = 0}' | cut -c1-220
  fi
  cp "$district/pages/district.html" "$district/pages/page-$(echo "$program" | md5sum | cut -c1-8).html"
  python3 - "$program" "${times[*]}" "${peaks[*]}" <<'PY'
import statistics, sys
label, times, peaks = sys.argv[1], [float(t) for t in sys.argv[2].split()], [int(k) / 1024 for k in sys.argv[3].split()]
print(f"{label}: {statistics.median(times):.2f} s [{min(times):.2f}-{max(times):.2f}],"
      f" {statistics.median(peaks):.0f} MB [{min(peaks):.0f}-{max(peaks):.0f}]")
PY
done
echo "uptime after: $(uptime)"
sizes
# The pages of the programs, made from the same rows, say the same (but for the time they were made).
python3 - "$district"/pages/page-*.html <<'PY'
import re, sys
pages = {re.sub(r'<p id="made">.*?</p>', '', open(p).read(), flags=re.S) for p in sys.argv[1:]}
if len(sys.argv) > 2:
    print("the pages are the same" if len(pages) == 1 else "THE PAGES DIFFER")
PY
