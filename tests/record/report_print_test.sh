#!/usr/bin/env bash
# The report printed by headless chromium to PDF: A4 upright, a few pages, and nothing cut by the
# end of a page: each picture's top and bottom, and the first and last line of each part kept
# together (a title with its chart, table or list), marked with words of their own on a copy of
# the page, are printed on one page.
# Usage: report_print_test.sh PROGRAM RECORD_TOOL
set -euo pipefail
source "$(dirname "$0")/lib.sh"
probes="$(dirname "$0")/probes"

portable_game "$work/game"
now_ms=$(($(date +%s%N) / 1000000))
for record in plays year; do
  rm -f "$work/game/morupo-record.sqlite"*
  "$tool" "$record" "$work/game/morupo-record.sqlite" "$now_ms" >/dev/null
  "$work/game/morupo" --report "$work/$record.html" >/dev/null
  with_probe "$work/$record.html" "$probes/print_marks.js" "$work/$record-marked.html"
  browser --no-pdf-header-footer --print-to-pdf-no-header --print-to-pdf="$work/$record.pdf" \
    "file://$work/$record-marked.html" >/dev/null ||
    { cat "$work/chromium.log" >&2; fail "chromium did not print the $record page"; }
  info=$(pdfinfo "$work/$record.pdf")
  # A4 upright: 595 points wide, 842 high, within the rounding of the printer.
  size=$(awk '/^Page size:/ {print int($3 + 0.5) "x" int($5 + 0.5)}' <<<"$info")
  [ "$size" = 595x842 ] || fail "the $record page is printed on $size points: $info"
  pages=$(awk '/^Pages:/ {print $2}' <<<"$info")
  echo "the $record page: $pages pages"
  [ "$pages" -ge 2 ] && [ "$pages" -le 8 ] || fail "the $record page: $pages pages"
  for ((p = 1; p <= pages; p++)); do
    pdftotext -f "$p" -l "$p" "$work/$record.pdf" - | grep -o '[PS][0-9]*\(top\|end\)' |
      sed "s/^/$p /" >>"$work/$record.marks"
  done
  # Eleven pictures and seven parts, each with both marks, both on one page.
  [ "$(wc -l <"$work/$record.marks")" = 36 ] || fail "the $record page: marks $(cat "$work/$record.marks")"
  for mark in P{0..10} S{0..6}; do
    top=$(awk -v m="${mark}top" '$2 == m {print $1}' "$work/$record.marks")
    end=$(awk -v m="${mark}end" '$2 == m {print $1}' "$work/$record.marks")
    [ -n "$top" ] && [ "$top" = "$end" ] || fail "the $record page: $mark runs from page $top to $end"
  done
done
echo "PASS"
