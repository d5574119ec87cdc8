#!/usr/bin/env bash
# The manual as man shows it: no warning from the formatter; every option of the usage in the
# synopsis and as an item of its own under OPTIONS; every file of the game's folder as an item
# of its own under FILES; each exit status as an item under one EXIT STATUS.
# Usage: man_page_test.sh PROGRAM MAN_PAGE
set -euo pipefail
program=$1
page=$2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
export LC_ALL=C.UTF-8 MANWIDTH=80
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

man --warnings -l "$page" >"$work/page" 2>"$work/warnings" || fail "man could not show the page"
[ ! -s "$work/warnings" ] || fail "man warns: $(cat "$work/warnings")"

# The lines of one section, its heading left out.
section() { sed -n "/^$1\$/,/^[A-Z]/p" "$work/page" | sed '1d;$d'; }
# The tags of a section's items: the lines that stand seven columns in, up to the gap before the
# item's text where a short tag has it on the same line.
tags() { section "$1" | grep -E '^ {7}[^ ]' | sed -E 's/^ *//; s/  .*//'; }

[ "$(grep -c '^EXIT STATUS$' "$work/page")" = 1 ] || fail "not one EXIT STATUS"
for status in 0 1 2; do
  tags "EXIT STATUS" | grep -qx "$status" || fail "exit status $status is no item of its own"
done

for option in $("$program" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u); do
  section SYNOPSIS | grep -qE -- "(^|[ [])$option([] ]|\$)" || fail "$option is not in the synopsis"
  [ "$(tags OPTIONS | grep -cE -- "(^|, )$option( |\$)")" = 1 ] ||
    fail "$option is not one item of its own: $(tags OPTIONS | tr '\n' '|')"
done

for file in morupo.ini morupo-record.sqlite morupo.lock morupo.installed players/NAME/ \
  morupo-family.ini '~/.local/share/applications/morupo.desktop' \
  '~/.config/morupo/class.conf' '~/.cache/morupo/report.html'; do
  tags FILES | grep -qxF "$file" || fail "$file is no item of its own: $(tags FILES | tr '\n' '|')"
done
echo "PASS"
