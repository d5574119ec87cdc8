#!/usr/bin/env bash
# The Debian package as lintian sees it: no error, and no warning but the ones named here.
# Usage: lintian_test.sh BUILD_DIR
set -euo pipefail
build=$1
source "$(dirname "$0")/../window/lib.sh" "$build/game/morupo" "$build/game"

# CPack has dpkg run ldconfig after installing any shared library below /usr/lib. The game's
# libraries are its own, in /usr/lib/morupo/, loaded by path, and need no ldconfig; a maintainer
# script of the package's own in its place would do nothing, which lintian warns of in turn.
expected_warnings='^W: morupo: maintscript-calls-ldconfig \[(postinst|postrm)\]$'

(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null) || fail "cpack failed"
deb=$(ls "$work"/deb/morupo_*.deb)
status=0
lintian --pedantic --display-info --fail-on error "$deb" >"$work/report" 2>&1 || status=$?
cat "$work/report"
[ "$status" = 0 ] && ! grep -q '^E: ' "$work/report" || fail "lintian reports errors (status $status)"
! grep '^W: ' "$work/report" | grep -vE "$expected_warnings" || fail "lintian warns of more"
echo "PASS"
