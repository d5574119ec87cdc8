#!/usr/bin/env bash
# The Debian package: built with CPack, unpacked with dpkg-deb into a folder of its own, its files
# and dependencies checked, and the unpacked game started by its launcher in a real window as an
# ordinary player, who cannot write beside the program: the save goes to the player's data folder.
# Usage: package_test.sh BUILD_DIR (run under xvfb-run with access control off)
set -euo pipefail
build=$1
source "$(dirname "$0")/../window/lib.sh" "$build/game/morupo" "$build/game"

(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null) || fail "cpack failed"
deb=$(ls "$work"/deb/morupo_*.deb)
dpkg-deb -x "$deb" "$work/root"

for file in usr/games/morupo usr/lib/games/morupo/morupo \
  usr/lib/games/morupo/libmorupo_audio.so usr/lib/games/morupo/moru.Mid usr/lib/games/morupo/death.Mid \
  usr/lib/games/morupo/sw.wav usr/share/applications/morupo.desktop \
  usr/share/metainfo/org.example.morupo.metainfo.xml \
  usr/share/icons/hicolor/48x48/apps/morupo.png usr/share/icons/hicolor/256x256/apps/morupo.png; do
  [ -e "$work/root/$file" ] || fail "the package has no $file"
done
# The icon at the sizes of panels and menus, each of its own size, and a scalable one that draws
# the same bird (the difference to the bird of 32 pixels is a fraction of that to a plain field).
icons=$work/root/usr/share/icons/hicolor
for size in 16 22 24 32 48 64 128 256; do
  [ "$(identify -format '%wx%h' "$icons/${size}x${size}/apps/morupo.png")" = "${size}x${size}" ] ||
    fail "no icon of $size pixels"
done
rsvg-convert -w 32 -h 32 "$icons/scalable/apps/morupo.svg" -o "$work/scalable.png" ||
  fail "the scalable icon does not render"
convert -size 32x32 xc:'#008080' "$work/field.png"
# compare ends with status 1 when the pictures differ, as these do.
difference() { { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -E 's/.*\((.*)\)/\1/'; }
to_bird=$(difference "$work/scalable.png" "$icons/32x32/apps/morupo.png")
to_field=$(difference "$work/scalable.png" "$work/field.png")
awk -v b="$to_bird" -v f="$to_field" 'BEGIN { exit !(b < f / 3) }' ||
  fail "the scalable icon is not the bird: $to_bird from it, $to_field from a plain field"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libsdl2-mixer-2.0-0 qt6-qpa-plugins qt6-wayland fonts-ipafont-gothic \
  timgm6mb-soundfont; do
  grep -q "$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done

# The player: root is bound by no file mode, so the game runs as "nobody" when the test is root.
as_player=()
if [ "$(id -u)" = 0 ]; then
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
  chmod 755 "$work"
fi
mkdir -p "$work/home"
chmod 777 "$work/home"
chmod -R a-w "$work/root"

start_command env HOME="$work/home" XDG_DATA_HOME= "${as_player[@]}" "$work/root/usr/games/morupo"
echo "window shown ${started_ms} ms after the launcher started"
click_at "${button_exit[@]}"
press_enter_in_box "終了の確認"
wait_for_end

saved="$work/home/.local/share/morupo/morupo.ini"
[ -f "$saved" ] || fail "no save file in the player's data folder"
grep -q '^levelg= 480$' "$saved" || fail "the save file lacks the game's keys: $(cat "$saved")"
[ ! -e "$work/root/usr/lib/games/morupo/morupo.ini" ] || fail "a save file beside the installed program"
chmod -R u+w "$work/root"

# Root may write the install folder, and still the installed game keeps its save and record in
# root's own data folder: the install step marked the folder, whatever its permissions say.
mkdir -p "$work/roothome"
start_command env HOME="$work/roothome" XDG_DATA_HOME= "$work/root/usr/games/morupo"
sleep 0.5 # the record opens after the first frame
click_at "${button_exit[@]}"
press_enter_in_box "終了の確認"
wait_for_end
[ -f "$work/roothome/.local/share/morupo/morupo.ini" ] || fail "no save in $(id -un)'s data folder"
[ -f "$work/roothome/.local/share/morupo/morupo-record.sqlite" ] || fail "no record in the data folder"
written=$(find "$work/root/usr/lib/games/morupo" -newer "$deb" -type f)
[ -z "$written" ] || fail "the installed game wrote into its own folder: $written"
echo "PASS"
