#!/usr/bin/env bash
# Runs real-window tests under Xvfb and keeps the screenshots they take in a folder.
# Usage: tools/window_shots.sh FOLDER TEST... (test names as in tests/window, without .sh)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
folder=$1
shift
for test in "$@"; do
  xvfb-run -a -s "-screen 0 800x600x24" bash "$top/tests/window/$test.sh" \
    "$top/build/game/morupo" "$top/build/game" "$folder" >/dev/null
done
