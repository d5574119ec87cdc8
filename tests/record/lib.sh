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
