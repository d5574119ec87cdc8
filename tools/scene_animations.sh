#!/usr/bin/env bash
# Animations of the real window for the README: docs/flying.gif (the flying scene) and
# docs/fortune.gif (the fortune board from its opening to the fifth click), made from the frames
# that the real-window tests keep. Needs a built game (scripts/build).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
"$top/tools/window_shots.sh" "$shots" flying_test fortune_test
flying=()
for k in 1 2 3 4 5 6 7 8 9 10; do flying+=("$shots/flying_$k.png"); done
convert -delay 12 -loop 0 "${flying[@]}" -layers Optimize "$top/docs/flying.gif"
convert -loop 0 -delay 70 "$shots/fortune_0.png" "$shots/fortune_1.png" \
  "$shots"/fortune_click_{1,2,3,4,5}.png -delay 200 "$shots/fortune_end.png" \
  -layers Optimize "$top/docs/fortune.gif"
echo "$top/docs/flying.gif $top/docs/fortune.gif"
