#!/usr/bin/env bash
# Measures how far a hot standby of the school's server lags behind it while the pupils answer: a
# server and its standby (tests/support/pg_server.sh start, then standby, hot_standby_feedback =
# on), the class's tables set up by the program (--class-setup), and answers inserted into
# morupo.entries as the games insert them, one row a transaction, from 8 clients at once (pgbench),
# at a steady rate for SECONDS. A reader on the standby asks every 2 ms for the answers it holds
# that it has not seen, and takes for each the time from its `at` (the school's clock_timestamp()
# as the row was inserted, a fraction of a millisecond before its commit, cut to the millisecond)
# to then: the replay lag as a teacher's report on the standby would meet it, to within the 2 ms
# and the reader's own query. Both
# servers run on this machine, so both times come from one clock.
#
# Prints a line a run (the run's median, 95th percentile and greatest lag), then for each rate the
# median of the runs' medians with their range, and `uptime` before and after.
#
# Usage: standby_lag.sh RUNS SECONDS [MORUPO]
# The rates: 330 answers/s (a school of 1 000 pupils with every class playing) and ten times it.
set -euo pipefail
runs=$1
seconds=$2
here=$(cd "$(dirname "$0")/../.." && pwd)
morupo=$(realpath "${3:-$here/build/game/morupo}")
server="$here/tests/support/pg_server.sh"
rates=${RATES:-330 3300}

echo "uptime before: $(uptime)"
primary=$(bash "$server" start)
standby=
work=$(mktemp -d)
trap '[[ -z $standby ]] || bash "$server" stop "$standby"; bash "$server" stop "$primary"; rm -rf "$work"' EXIT

mkdir -p "$work/morupo"
echo "server = $(bash "$server" conninfo "$primary" admin)" >"$work/morupo/class.conf"
XDG_CONFIG_HOME=$work "$morupo" --class-setup --teacher teacher >/dev/null
bash "$server" pupils "$primary" lag_pupil
bash "$server" psql "$primary" admin -c "CREATE SEQUENCE lag_rows"
standby=$(bash "$server" standby "$primary" -c hot_standby_feedback=on)

cat >"$work/answer.sql" <<'SQL'
INSERT INTO morupo.entries (pupil, record_id, row_id, at, at_ms, kind, operation, first, second,
                            expected, typed, "right", answer_ms, in_phrase, age, level, shown)
SELECT 'lag_pupil', '00000000-0000-0000-0000-00000000000a', nextval('lag_rows'),
       to_timestamp(ms / 1000.0), ms, 'answer', '×', 7, 8, 56, '56', true, 2500, true, 2, 1, true
FROM (SELECT (extract(epoch FROM clock_timestamp()) * 1000)::bigint AS ms) t;
SQL

# The reader on the standby: one line "lag MS" for each answer, as it first sees it, through the
# table's key (pupil, record, row), so that its own query does not grow with the rows. The answers
# already there when it starts are not counted; an answer committed after one numbered above it
# that the reader has already seen is missed (a few, at the highest rate).
read_lags() { # seconds
  bash "$server" psql "$standby" admin -c "DO \$\$
DECLARE
  last bigint := (SELECT coalesce(max(row_id), 0) FROM morupo.entries WHERE pupil = 'lag_pupil');
  seen record;
  stop timestamptz := clock_timestamp() + interval '$1 seconds';
BEGIN
  WHILE clock_timestamp() < stop LOOP
    FOR seen IN SELECT row_id, round(extract(epoch FROM clock_timestamp() - at)::numeric * 1000, 2)
                         AS ms
                FROM morupo.entries WHERE pupil = 'lag_pupil'
                AND record_id = '00000000-0000-0000-0000-00000000000a' AND row_id > last LOOP
      RAISE NOTICE 'lag %', seen.ms;
      last := greatest(last, seen.row_id);
    END LOOP;
    PERFORM pg_sleep(0.002);
  END LOOP;
END \$\$" 2>&1 | sed -n 's/^NOTICE:  lag //p'
}

# The median, 95th percentile and greatest of the numbers on standard input.
figures() {
  sort -g | awk '{v[NR] = $1} END {
    if (NR == 0) { print "none"; exit }
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    p = v[int(NR * 0.95 + 0.999)]
    printf "%.2f %.2f %.2f %d\n", m, p, v[NR], NR }'
}

for rate in $rates; do
  medians=()
  for run in $(seq "$runs"); do
    read_lags $((seconds + 2)) >"$work/lags" &
    reader=$!
    sleep 1
    pgbench -n -f "$work/answer.sql" -c 8 -j 2 -R "$rate" -T "$seconds" -h "$primary/socket" \
      -p 5432 -U admin school >"$work/pgbench.log" 2>&1
    wait "$reader"
    read -r median p95 most samples < <(figures <"$work/lags")
    done_rate=$(sed -n 's/^tps = \([0-9.]*\).*/\1/p' "$work/pgbench.log" | head -1)
    printf 'rate %s/s, run %d: %.0f answers/s done; lag over %d answers: median %s ms, 95%% %s ms, greatest %s ms\n' \
      "$rate" "$run" "$done_rate" "$samples" "$median" "$p95" "$most"
    medians+=("$median")
  done
  printf '%s\n' "${medians[@]}" | sort -g | awk -v rate="$rate" '{r[NR] = $1} END {
    m = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
    printf "rate %s/s: the runs'"'"' median lag %.2f ms [%.2f-%.2f] over %d runs\n", rate, m, r[1], r[NR], NR }'
done
echo "uptime after: $(uptime)"
