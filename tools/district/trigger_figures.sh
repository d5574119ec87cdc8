#!/usr/bin/env bash
# Measures what the school's publishing costs each insert of one row, as a pupil's game sends its
# answers while it plays: a school on a server of its own (tests/support/pg_server.sh, with
# wal_level = logical), set up by the program (--class-setup, then --school-publish unless
# PUBLISH=0), one generated pupil of 2 000 answers (tools/class/fill_class.sh), then each run
# inserts INSERTS answers of that pupil, each a statement of its own, inside one block on the
# server (no round trip is timed). Prints one line a run, then the median and range.
#
# Usage: trigger_figures.sh RUNS INSERTS [MORUPO]
set -euo pipefail
runs=$1
inserts=$2
here=$(cd "$(dirname "$0")/../.." && pwd)
morupo=$(realpath "${3:-$here/build/game/morupo}")
server="$here/tests/support/pg_server.sh"

school=$(bash "$server" start logical)
work=$(mktemp -d)
trap 'bash "$server" stop "$school"; rm -rf "$work"' EXIT
mkdir -p "$work/morupo"
conn=$(bash "$server" conninfo "$school" admin)
echo "server = $conn" >"$work/morupo/class.conf"
XDG_CONFIG_HOME=$work "$morupo" --class-setup --teacher teacher >/dev/null
[[ ${PUBLISH:-1} = 0 ]] || XDG_CONFIG_HOME=$work "$morupo" --school-publish >/dev/null
"$here/tools/class/fill_class.sh" "$conn" 1 2000 pupil >/dev/null

now() { date +%s.%N; }
times=()
for run in $(seq "$runs"); do
  start=$(now)
  psql -X -q -v ON_ERROR_STOP=1 -d "$conn" <<SQL
DO \$\$
DECLARE base bigint := (extract(epoch FROM now()) * 1000)::bigint - 86400000;
BEGIN
  FOR i IN 1..$inserts LOOP
    INSERT INTO morupo.entries (pupil, record_id, row_id, at, at_ms, kind, operation, first,
      second, expected, typed, "right", answer_ms, in_phrase, shown, age, level)
    VALUES ('pupil0001', md5('pupil0001')::uuid, $run * 10000000 + i,
      to_timestamp((base + i) / 1000.0), base + i, 'answer', '×', 3, 4, 12, '12', true, 1000,
      true, true, 2, 1);
  END LOOP;
END \$\$;
SQL
  took=$(echo "$(now) - $start" | bc -l)
  times+=("$took")
  printf 'run %d: %d inserts of one row in %.3f s\n' "$run" "$inserts" "$took"
done
printf '%s\n' "${times[@]}" | sort -g | awk -v n="$inserts" '{r[NR] = $1} END {
  m = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
  printf "ms an insert: median %.3f [%.3f-%.3f] of %d runs\n", m * 1000 / n, r[1] * 1000 / n,
    r[NR] * 1000 / n, NR }'
