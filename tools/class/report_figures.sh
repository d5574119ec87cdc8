#!/usr/bin/env bash
# Measures the teacher's report, `PROGRAM --class-report`, on a server of its own
# (tests/support/pg_server.sh, with PostgreSQL's default 128 MB of shared buffers): a class of 30
# over a school year (fill_class.sh, 20 000 answers a pupil), then the same class with CRAFTED rows
# of the first pupil whose answers are typed MB megabytes long each, as a server without the row
# checks would hold them. Each program is run RUNS times after one run that warms the cache; the
# median of the wall times and of the peak resident memory are printed with their ranges.
#
# Usage: report_figures.sh RUNS CRAFTED MB PROGRAM...
#   The first PROGRAM sets the server up; each PROGRAM is measured on the same rows.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pg="$here/../../tests/support/pg_server.sh"
runs=$1 crafted=$2 mb=$3
shift 3
programs=("$@")
work=$(mktemp -d)
server=
cleanup() {
  [ -z "$server" ] || "$pg" stop "$server"
  rm -rf "$work"
}
trap cleanup EXIT
server=$(PG_SERVER_OPTIONS="-c shared_buffers=128MB" "$pg" start)

as_role() { # role program arguments...
  local role=$1
  shift
  mkdir -p "$work/conf-$role/morupo"
  echo "server = $("$pg" conninfo "$server" "$role")" >"$work/conf-$role/morupo/class.conf"
  XDG_CONFIG_HOME="$work/conf-$role" "$@"
}

# One program, RUNS times: "median [least-most] s, median [least-most] MB".
measure() { # label program
  local label=$1 program=$2 times=() peaks=() line
  as_role teacher "$program" --class-report "$work/pages/class.html" >/dev/null 2>&1 || true
  for _ in $(seq "$runs"); do
    line=$(as_role teacher /usr/bin/time -f '%e %M %x' "$program" --class-report \
      "$work/pages/class.html" 2>&1 >/dev/null | tail -1)
    read -r seconds kib status <<<"$line"
    [ "$status" = 0 ] || echo "  $label: exit status $status" >&2
    times+=("$seconds")
    peaks+=("$kib")
  done
  python3 - "$label" "${times[*]}" "${peaks[*]}" <<'PY'
import statistics, sys
label, times, peaks = sys.argv[1], [float(t) for t in sys.argv[2].split()], [int(k) / 1024 for k in sys.argv[3].split()]
print(f"{label}: {statistics.median(times):.2f} s [{min(times):.2f}-{max(times):.2f}],"
      f" {statistics.median(peaks):.0f} MB [{min(peaks):.0f}-{max(peaks):.0f}]")
PY
}

mkdir -p "$work/pages"
as_role admin "${programs[0]}" --class-setup --teacher teacher >/dev/null
"$here/fill_class.sh" "$("$pg" conninfo "$server" admin)" 30 20000 >/dev/null
echo "uptime before: $(uptime)"
for program in "${programs[@]}"; do measure "class of 30, $program" "$program"; done

# The crafted rows: the checks dropped, as a server of an earlier version had none of them.
"$pg" psql "$server" admin -q <<SQL
DO \$\$ DECLARE c name; BEGIN FOR c IN SELECT conname FROM pg_constraint
  WHERE conrelid = 'morupo.entries'::regclass AND contype = 'c' AND conname <> 'entries_kind_check'
  LOOP EXECUTE format('ALTER TABLE morupo.entries DROP CONSTRAINT %I', c); END LOOP; END \$\$;
INSERT INTO morupo.entries(pupil, record_id, row_id, at, at_ms, kind, operation, first, second,
                           expected, typed, "right", answer_ms, in_phrase, age, level, shown)
SELECT 'pupil0001', gen_random_uuid(), n, to_timestamp(m / 1000.0), m, 'answer', '＋', 3, 4, 7,
       repeat('7', $mb * 1000000), true, 1500, true, 2, 1, true
FROM generate_series(1, $crafted) n,
     LATERAL (SELECT (extract(epoch FROM now()) * 1000)::bigint - n * 3000 AS m) t;
SQL
for program in "${programs[@]}"; do
  measure "with $crafted rows of $mb MB, $program" "$program"
done
echo "uptime after: $(uptime)"
