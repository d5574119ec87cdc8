# What the screenshot tools share, sourced at their top: the tool runs again under an Xvfb of its
# own, then start_built_game starts the built game (scripts/build) from a fresh folder, without
# sound, and waits for its window.
# Usage: source tools/xvfb_game.sh WIDTHxHEIGHT "$0" "$@"
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ -z "${DISPLAY:-}" ] || [ -z "${MORUPO_UNDER_XVFB:-}" ]; then
  screen=$1
  shift
  exec env MORUPO_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 ${screen}x24" "$@"
fi
work=$(mktemp -d)
pid=
trap 'if kill "$pid" 2>/dev/null; then wait "$pid" 2>/dev/null || true; fi; rm -rf "$work"' EXIT

# Starts the game in $work with the save file given as text, if any; sets pid and wid. Variables
# set in game_env (an array of NAME=VALUE) are given to the game alone.
start_built_game() { # [save-file text]
  cp "$top/build/game/morupo" "$top"/build/game/*.so "$work/"
  cp "$top"/build/game/*.Mid "$top"/build/game/*.wav "$work/" 2>/dev/null || true
  [ -n "${1:-}" ] && printf '%s' "$1" >"$work/morupo.ini"
  env SDL_AUDIODRIVER=dummy ${game_env[@]+"${game_env[@]}"} "$work/morupo" &
  pid=$!
  wid=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^MORUPO$' | head -n 1)
  sleep 1
}
