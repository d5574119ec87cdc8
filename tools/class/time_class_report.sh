#!/usr/bin/env bash
# Times the class report of a class of 30 over a school year on a private server of its own, and
# gives its peak memory: RUNS reports, one line each "seconds peak-KiB", then the median.
#
# Usage: [PLAN=1] time_class_report.sh PROGRAM school|class [RUNS]
#   school  the 30 pupils are the whole school, read by the teacher of the whole school (the only
#           kind of class a server of version 2 knew)
#   class   the 30 pupils are the class c4a of a school of two classes of 30; the report is the
#           one of c4a's teacher
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pg="$here/../../tests/support/pg_server.sh"
program=$1
mode=$2
runs=${3:-5}
work=$(mktemp -d)
server=$(bash "$pg" start)
trap 'bash "$pg" stop "$server"; rm -rf "$work"' EXIT

as_role() { # role program-arguments...
  local role=$1
  shift
  mkdir -p "$work/$role/morupo"
  echo "server = $(bash "$pg" conninfo "$server" "$role")" >"$work/$role/morupo/class.conf"
  XDG_CONFIG_HOME="$work/$role" "$program" "$@"
}
admin=$(bash "$pg" conninfo "$server" admin)

as_role admin --class-setup --teacher head >/dev/null
reader=head
if [ "$mode" = class ]; then
  as_role admin --class-setup --class c4a --teacher kim >/dev/null
  as_role admin --class-setup --class c5b --teacher lee >/dev/null
  bash "$here/fill_class.sh" "$admin" 30 20000 a >/dev/null
  bash "$here/fill_class.sh" "$admin" 30 20000 b >/dev/null
  psql -X -q -d "$admin" >/dev/null <<'SQL'
SELECT format('GRANT %I TO %I', CASE WHEN rolname LIKE 'a%' THEN 'c4a' ELSE 'c5b' END, rolname)
FROM pg_roles WHERE rolname ~ '^[ab][0-9]{4}$' \gexec
SQL
  reader=kim
else
  bash "$here/fill_class.sh" "$admin" 30 20000 a >/dev/null
fi
psql -X -q -d "$admin" -c "VACUUM ANALYZE" >/dev/null
echo "rows: $(psql -X -At -d "$admin" -c "SELECT count(*) FROM morupo.entries")"

as_role "$reader" --version >/dev/null  # its class.conf
# PLAN=1: how the server reads a slice of the class's rows for the teacher, the policy with it.
if [ -n "${PLAN:-}" ]; then
  psql -X -d "$(bash "$pg" conninfo "$server" "$reader")" -c "EXPLAIN (ANALYZE, COSTS OFF)
    SELECT e.pupil, e.at_ms FROM morupo.entries e WHERE e.pupil BETWEEN 'a0001' AND 'a0008'
    AND e.pupil = ANY ('{a0001,a0002,a0003,a0004,a0005,a0006,a0007,a0008}'::name[])
    ORDER BY e.pupil, e.at, e.record_id, e.row_id"
fi
times=()
for _ in $(seq "$runs"); do
  line=$(XDG_CONFIG_HOME="$work/$reader" /usr/bin/time -f "%e %M" "$program" --class-report \
    "$work/class.html" 2>&1 >/dev/null) || { echo "the report failed: $line" >&2; exit 1; }
  line=$(tail -1 <<<"$line")
  echo "$line"
  times+=("${line%% *}")
done
pages=$(find "$work/class-pupils" -name 'pupil-*.html' | wc -l)
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
echo "median ${median} s of $runs runs; $pages pupils' pages"
