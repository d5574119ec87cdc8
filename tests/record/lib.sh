# What the tests of the record's report share: the program and the record tool from the command
# line, a folder of the test's own, and a portable copy of the game in it.
# Usage: source lib.sh PROGRAM RECORD_TOOL
program=$1
tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A portable copy of the program in a folder; its record and save go beside it.
portable_game() { # folder
  mkdir -p "$1"
  cp "$program" "$1/"
}

# Headless chromium with nothing of its own fetched, on a profile of the test's own.
browser() { # chromium arguments...
  local sandbox=()
  [ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
  timeout 90 chromium --headless --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$work/profile" "${sandbox[@]}" \
    --force-device-scale-factor=1 --hide-scrollbars "$@" 2>>"$work/chromium.log"
}

# A copy of a page with a script of the test's own before its end: the page has none, so what the
# script finds is of the page as drawn.
with_probe() { # page script copy
  python3 -c 'import sys; page, script, copy = sys.argv[1:]
text = open(page, encoding="utf-8").read().replace("</body>", "<script>" + open(script).read() + "</script></body>")
open(copy, "w", encoding="utf-8").write(text)' "$1" "$2" "$3"
}
