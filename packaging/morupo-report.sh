#!/bin/sh
# The menu entry's action 学習の記録: writes the report of the learning record into the player's
# cache folder and opens it in the desktop's browser. Paths are passed as single arguments only.
set -eu
here=$(dirname "$(readlink -f "$0")")
cache="${XDG_CACHE_HOME:-$HOME/.cache}/morupo"
mkdir -p "$cache"
page=$("$here/../lib/games/morupo/morupo" --report "$cache/report.html")
exec xdg-open "$page"
