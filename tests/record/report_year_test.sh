#!/usr/bin/env bash
# "morupo --report" over a record of a year of daily play, about 200 000 answers, in under half a
# second, start of the program included, and over ten years, two million answers, in under three:
# the median of five runs each, printed with the fastest and the slowest.
# Usage: report_year_test.sh PROGRAM RECORD_TOOL
set -euo pipefail
source "$(dirname "$0")/lib.sh"
portable_game "$work/game"
now_ms=$(($(date +%s%N) / 1000000))
for years in 1 10; do
  rm -f "$work/game/morupo-record.sqlite"*
  "$tool" years "$years" "$work/game/morupo-record.sqlite" "$now_ms" >/dev/null
  times=()
  for run in 1 2 3 4 5; do
    t0=$(date +%s%N)
    "$work/game/morupo" --report "$work/report.html" >/dev/null
    times+=($((($(date +%s%N) - t0) / 1000000)))
  done
  read -r -a sorted <<<"$(printf '%s\n' "${times[@]}" | sort -n | tr '\n' ' ')"
  ms=${sorted[2]}
  echo "report of $years year(s): median $ms ms [${sorted[0]}-${sorted[4]}] of ${times[*]}," \
    "$(stat -c %s "$work/game/morupo-record.sqlite") bytes of record"
  grep -q 'answers, ' "$work/report.html" || fail "no totals on the page"
  limit=$((years == 1 ? 500 : 3000))
  [ "$ms" -lt "$limit" ] || fail "the report of $years year(s) took $ms ms"
done
echo "PASS"
