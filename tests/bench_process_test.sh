#!/usr/bin/env bash
# The whole-process bench (bench/process.sh) runs to its end once, with one pair a figure and
# scenes of one second, under an X server and a session bus of its own, and prints every row it
# should, each with a measured figure. Its figures are not judged: a loaded machine runs tests.
# Usage: tests/bench_process_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; cat "$out/rows" "$out/err" >&2 2>/dev/null || true; exit 1; }
BENCH_RUNS=1 BENCH_SECONDS=1 dbus-run-session -- xvfb-run -a -s "-screen 0 3840x2160x24" \
  bash "$source_dir/bench/process.sh" "$build" >"$out/rows" 2>"$out/err" ||
  fail "bench/process.sh ended with status $?"
expected=(
  "start-up wall to the first pixels, with a session bus"
  "start-up CPU to the first pixels, with a session bus"
  "peak memory at the first pixels, with a session bus"
  "start-up wall to the first pixels, without a session bus"
  "start-up CPU to the first pixels, without a session bus"
  "peak memory at the first pixels, without a session bus"
  "idle wake-ups a second"
  "flying at 1x" "board at 1x" "flying at 4x" "board at 4x"
  "board at 1x with MORUPO_NO_SOCKET" "flying at 4x with MORUPO_NO_COARSE_TIMERS"
  "phrase music"
)
for name in "${expected[@]}"; do
  grep -qF "$name" "$out/rows" || fail "no row \"$name\""
done
# Every row has its five fields, and a measured figure that is a number or numbers.
awk -F'|' 'NF != 5 || $3 !~ /[0-9]/ {print "bad row: " $0; bad = 1} END {exit bad}' "$out/rows" ||
  fail "a row lacks a field or a figure"
echo "PASS: $(wc -l <"$out/rows") rows"
