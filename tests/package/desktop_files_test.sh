#!/usr/bin/env bash
# The menu entry and the software-centre description pass their validators without a remark: the
# menu entry has one main category, and the description passes the strict check with its network
# checks on. Those checks fetch every address the file names, so the file names none: the project
# has no web address of its own, and an address that cannot be reached fails the strict check.
set -euo pipefail
packaging="$(dirname "$0")/../../packaging"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
remarks=$(desktop-file-validate "$packaging/morupo.desktop" 2>&1) || fail "$remarks"
[ -z "$remarks" ] || fail "the menu entry: $remarks"
metainfo="$packaging/morupo.metainfo.xml"
! grep -nE 'https?://' "$metainfo" || fail "the description names an address to fetch"
appstreamcli validate --strict --pedantic --explain "$metainfo" || fail "the description"
echo "PASS"
