#!/usr/bin/env bash
# Measures the replication's lag while a school of PUPILS pupils answers steadily: a school and a
# district on servers of their own (tests/support/pg_server.sh, wal_level = logical), set up by
# the program itself (--class-setup for a class of about 30 pupils each, --school-publish,
# --district-setup). For each RATE, RUNS runs of SECONDS seconds each: pgbench inserts answers as
# the pupils' games do, one row a transaction, each as a pupil's own role (SET SESSION
# AUTHORIZATION, so that the server's checks, its row-level security and the publishing trigger
# see the pupil), from CLIENTS connections in parallel (as a connection pooler would hold them),
# at RATE rows a second in all (pgbench -R: the starts are spread at random, as pupils answer).
# Each row's `at` is the clock at its insert; the district's copy of the table gets one more
# column, `arrived`, whose default (clock_timestamp()) the replication's worker fills as it writes
# the row. Both servers run on this machine and read the same clock. Prints, per run, the rows,
# whether pgbench kept the rate, and the lag from insert to arrival (median, 95th percentile,
# greatest); then, per rate, the median and range of those over the runs.
#
# Usage: lag_figures.sh RUNS SECONDS CLIENTS PUPILS RATE... [MORUPO=path]
set -euo pipefail
runs=$1 seconds=$2 clients=$3 pupils=$4
shift 4
rates=("$@")
here=$(cd "$(dirname "$0")/../.." && pwd)
morupo=$(realpath "${MORUPO:-$here/build/game/morupo}")
server="$here/tests/support/pg_server.sh"
classes=$(((pupils + 29) / 30))

school=$(PG_SERVER_OPTIONS="-c max_connections=$((clients + 20))" bash "$server" start logical)
district=$(bash "$server" start logical)
work=$(mktemp -d)
trap 'bash "$server" stop "$school"; bash "$server" stop "$district"; rm -rf "$work"' EXIT

config() { mkdir -p "$work/$1/morupo"; echo "server = $2" >"$work/$1/morupo/class.conf"; }
config school "$(bash "$server" conninfo "$school" admin)"
config district "$(bash "$server" conninfo "$district" admin)"
echo "school = $(bash "$server" conninfo "$school" morupo_district)" >"$work/schools.conf"
for c in $(seq "$classes"); do
  XDG_CONFIG_HOME=$work/school "$morupo" --class-setup --class "kumi_$c" --teacher "teacher_$c" \
    >/dev/null
done
# The pupils p1 ... pPUPILS, pupil n in class kumi_(n mod CLASSES + 1).
bash "$server" psql "$school" admin -v pupils="$pupils" -v classes="$classes" <<'SQL' >/dev/null
SELECT format('CREATE ROLE p%s LOGIN IN ROLE morupo_pupil, kumi_%s', n, n % :classes + 1)
FROM generate_series(1, :pupils) n \gexec
SQL
XDG_CONFIG_HOME=$work/school "$morupo" --school-publish >/dev/null
XDG_CONFIG_HOME=$work/district "$morupo" --district-setup "$work/schools.conf" >/dev/null
bash "$server" psql "$district" admin -c "ALTER TABLE morupo.published_answers
  ADD COLUMN arrived timestamptz DEFAULT clock_timestamp()"

# One answer of a pupil drawn at random: a new row of the client's record, `at` the clock now.
cat >"$work/answer.sql" <<SQL
\\set p random(1, $pupils)
\\set a random(1, 9)
\\set b random(1, 9)
\\set n :n + 1
SET SESSION AUTHORIZATION p:p;
INSERT INTO morupo.entries (record_id, row_id, at, at_ms, kind, operation, first, second,
  expected, typed, "right", answer_ms, in_phrase, shown, age, level)
SELECT md5(session_user)::uuid, :run::bigint * 1000000000 + :client_id * 1000000 + :n,
  to_timestamp(ms / 1000.0), ms, 'answer', '×', :a, :b, :a * :b, (:a * :b)::text, true, 1800,
  true, true, 2, 1
FROM (SELECT (extract(epoch FROM clock_timestamp()) * 1000)::bigint AS ms) now;
SQL

count() { bash "$server" psql "$1" admin -Atc "SELECT count(*) FROM morupo.published_answers"; }
caught_up() { # waits until the district holds every published row; prints the seconds waited
  local published start
  published=$(count "$school")
  start=$(date +%s.%N)
  while [[ $(count "$district") -lt $published ]]; do sleep 0.1; done
  echo "$(date +%s.%N) - $start" | bc -l
}
caught_up >/dev/null

echo "uptime before: $(uptime)"
summary=$work/summary
run=0
for rate in "${rates[@]}"; do
  for _ in $(seq "$runs"); do
    run=$((run + 1))
    since=$(bash "$server" psql "$district" admin -Atc "SELECT clock_timestamp()")
    pgbench -n -M simple -f "$work/answer.sql" -D run="$run" -D n=0 -c "$clients" -j 4 \
      -R "$rate" -T "$seconds" "$(bash "$server" conninfo "$school" admin)" >"$work/pgbench" 2>&1 ||
      { echo "pgbench failed:" >&2; tail -5 "$work/pgbench" >&2; }
    after=$(caught_up)
    done_tps=$(awk '/^tps =/ {print $3}' "$work/pgbench")
    late=$(awk '/schedule lag/ {print $6}' "$work/pgbench")
    latency=$(awk '/latency average/ {print $4}' "$work/pgbench")
    figures=$(bash "$server" psql "$district" admin -AtF' ' -c "
      SELECT count(*), round(percentile_cont(0.5) WITHIN GROUP (ORDER BY l)::numeric, 1),
             round(percentile_cont(0.95) WITHIN GROUP (ORDER BY l)::numeric, 1),
             round(max(l)::numeric, 1)
      FROM (SELECT extract(epoch FROM arrived - at) * 1000 AS l FROM morupo.published_answers
            WHERE at >= '$since') x")
    read -r rows median p95 most <<<"$figures"
    printf 'rate %s/s, run %d: %s rows, %s tx/s done, insert %s ms, start late %s ms on average;' \
      "$rate" "$run" "$rows" "$done_tps" "$latency" "$late"
    printf ' lag median %s ms, 95th %s ms, greatest %s ms; caught up %.1f s after the end\n' \
      "$median" "$p95" "$most" "$after"
    echo "$rate $median $p95 $most $done_tps" >>"$summary"
  done
done
echo "uptime after: $(uptime)"
python3 - "$summary" <<'PY'
import statistics, sys
runs = {}
for line in open(sys.argv[1]):
    rate, *v = line.split()
    runs.setdefault(rate, []).append([float(x) for x in v])
for rate, rs in runs.items():
    def f(i, name, unit):
        xs = [r[i] for r in rs]
        return f"{name} {statistics.median(xs):.1f} [{min(xs):.1f}-{max(xs):.1f}]{unit}"
    print(f"rate {rate}/s, {len(rs)} runs: " + ", ".join(
        [f(0, "median lag", " ms"), f(1, "95th", " ms"), f(2, "greatest", " ms"),
         f(3, "done", " tx/s")]))
PY
