#!/usr/bin/env bash
# The Debian package as lintian sees it: no error and no warning.
# Usage: lintian_test.sh BUILD_DIR
set -euo pipefail
build=$1
source "$(dirname "$0")/../window/lib.sh" "$build/game/morupo" "$build/game"

(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null) || fail "cpack failed"
deb=$(ls "$work"/deb/morupo_*.deb)
status=0
lintian --pedantic --display-info --fail-on error "$deb" >"$work/report" 2>&1 || status=$?
cat "$work/report"
[ "$status" = 0 ] && ! grep -q '^E: ' "$work/report" || fail "lintian reports errors (status $status)"
! grep '^W: ' "$work/report" || fail "lintian warns"
# No maintainer script: nothing is to be done at install but to unpack (the game's libraries are
# its own, loaded by path, and want no ldconfig).
for script in preinst postinst prerm postrm; do
  ! dpkg-deb -I "$deb" "$script" >/dev/null 2>&1 || fail "the package has a $script"
done

# The changelog, the manual and the software-centre description name the version the package has.
version=$(dpkg-deb -f "$deb" Version)
dpkg-deb -x "$deb" "$work/root"
head -n 1 <(zcat "$work/root/usr/share/doc/morupo/changelog.gz") | grep -qF "morupo ($version)" ||
  fail "the changelog's last entry is not version $version"
head -n 1 <(zcat "$work/root/usr/share/man/man6/morupo.6.gz") | grep -qF "\"morupo $version\"" ||
  fail "the manual is not of version $version"
grep -m 1 -o '<release version="[^"]*"' "$work"/root/usr/share/metainfo/*.metainfo.xml |
  grep -qF "\"$version\"" || fail "the description's last release is not version $version"
echo "PASS"
