#!/usr/bin/env bash
# Screenshots of the pet in the real window: docs/levels.png (growth levels 0 to 7) and
# docs/dead.png (a pet that has just died, with its halo). Needs a built game (scripts/build).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
"$top/tools/window_shots.sh" "$shots" figure_test death_test
play_area=193x134+8+8
frames=()
for level in 0 1 2 3 4 5 6 7; do
  convert "$shots/level_$level.png" -crop "$play_area" +repage "$shots/play_$level.png"
  frames+=(-label "レベル $level" "$shots/play_$level.png")
done
font=/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
montage -font "$font" -pointsize 13 "${frames[@]}" -tile 8x1 -geometry +4+4 "$top/docs/levels.png"
convert "$shots/dead.png" -crop "$play_area" +repage "$top/docs/dead.png"
echo "$top/docs/levels.png $top/docs/dead.png"
