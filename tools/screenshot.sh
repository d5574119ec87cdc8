#!/usr/bin/env bash
# Takes a screenshot of the main window of a freshly built game, under Xvfb.
# Usage: tools/screenshot.sh OUT.png [SAVE_FILE]  (the save file is put beside the program first)
set -euo pipefail
source "$(dirname "$0")/xvfb_game.sh" 1280x1024 "$0" "$@"
out=$(realpath -m "$1")
start_built_game "$([ -n "${2:-}" ] && cat "$2")"
import -window "$wid" "$out"
echo "$out"
