#!/usr/bin/env bash
# "morupo --report" over a record of a year of daily play, about 200 000 answers, in under a
# second, start of the program included.
# Usage: report_year_test.sh PROGRAM RECORD_TOOL
set -euo pipefail
source "$(dirname "$0")/lib.sh"
portable_game "$work/game"
now_ms=$(($(date +%s%N) / 1000000))
"$tool" year "$work/game/morupo-record.sqlite" "$now_ms"
t0=$(date +%s%N)
"$work/game/morupo" --report "$work/report.html" >/dev/null
ms=$((($(date +%s%N) - t0) / 1000000))
echo "report of a year: $ms ms, $(stat -c %s "$work/game/morupo-record.sqlite") bytes of record"
grep -q 'answers, ' "$work/report.html" || { echo "FAIL: no totals on the page" >&2; exit 1; }
[ "$ms" -lt 1000 ] || { echo "FAIL: the report took $ms ms" >&2; exit 1; }
echo "PASS"
