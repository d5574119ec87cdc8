#!/usr/bin/env bash
# Two children of one family play in the real window on one account, with the family's class.conf
# naming each child's class role: each child's rows reach the real PostgreSQL 15 server under
# their own role. A third child without a role plays as well; the game says once, in one line,
# that the class is off for them, and nothing of theirs is sent.
# Skipped (status 77) only where PostgreSQL 15 is not installed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
pg="$(dirname "$0")/../support/pg_server.sh"
bash "$pg" available || { echo "SKIP: PostgreSQL 15 is not installed"; exit 77; }

server=$(bash "$pg" start)
trap 'end_leftover "$pid"; bash "$pg" stop "$server"; rm -rf "$work"' EXIT

make_program_folder
lively_pet
for child in Ben Cai; do
  mkdir -p "$folder/players/$child"
  cp "$folder/morupo.ini" "$folder/players/$child/"
done
mkdir -p "$work/admin/morupo" "$work/family/morupo"
echo "server = $(bash "$pg" conninfo "$server" admin)" >"$work/admin/morupo/class.conf"
XDG_CONFIG_HOME=$work/admin "$folder/morupo" --class-setup --teacher mr_tan >/dev/null
bash "$pg" pupils "$server" ana ben
# The connection string names the first child's role; each child's line names their own (the
# first child's by the default name the game gave before, はじめの子, as a family's file may).
cat >"$work/family/morupo/class.conf" <<EOF
server = $(bash "$pg" conninfo "$server" ana)
player はじめの子 = ana
player Ben = ben
EOF
export XDG_CONFIG_HOME=$work/family

server_rows() { # record: "rows|pupils" of that record on the server
  local id
  id=$(sqlite3 "$1" "SELECT id FROM record_identity")
  bash "$pg" psql "$server" admin -At -c "SELECT count(*), coalesce(string_agg(DISTINCT pupil,
    ','), '') FROM morupo.entries WHERE record_id = '$id'"
}
play_as() { # player: plays a little and ends, its error output in $work/<player>.err
  start_command "$folder/morupo" --player "$1" 2>"$work/$1.err"
  play_a_little 3
  sleep 1.5 # the record commits within the second, the sync sends at once
}
wait_for_rows() { # record pupil
  local rows
  for _ in $(seq 50); do
    rows=$(sqlite3 "$1" "SELECT count(*) FROM entries")
    [ "$(server_rows "$1")" = "$rows|$2" ] && return 0
    sleep 0.2
  done
  fail "the server holds $(server_rows "$1") of the $rows rows of $1, not under $2 alone"
}

play_as Ben
wait_for_rows "$folder/players/Ben/morupo-record.sqlite" ben
kill -TERM "$pid"
wait_for_end
play_as はじめの子
wait_for_rows "$folder/morupo-record.sqlite" ana
kill -TERM "$pid"
wait_for_end

play_as Cai
kill -TERM "$pid"
wait_for_end
cai=$folder/players/Cai/morupo-record.sqlite
[ "$(sqlite3 "$cai" "SELECT count(*) > 0 FROM entries")" = 1 ] || fail "Cai's record holds no row"
[ "$(server_rows "$cai")" = "0|" ] || fail "Cai's rows were sent: $(server_rows "$cai")"
[ "$(grep -c '^morupo:' "$work/Cai.err")" = 1 ] &&
  grep -q "names no class role for this player" "$work/Cai.err" ||
  fail "Cai was not told in one line: $(cat "$work/Cai.err")"
! grep -q "no class role" "$work/Ben.err" "$work/はじめの子.err" || fail "a child with a role was told"
echo "PASS"
