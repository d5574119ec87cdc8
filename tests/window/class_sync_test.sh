#!/usr/bin/env bash
# Without class.conf the game loads nothing of the class, and a class.conf with a password is
# refused. A pupil plays in the real window with the school's class.conf pointing at a real
# PostgreSQL 15:
# the answers reach the server while the pupil plays; the server stops mid-play and starts again;
# after the confirmed exit every answer and event of the record is on the server exactly once, in
# the pupil's name that the server took from the connection. The game plays on meanwhile.
# Skipped (status 77) only where PostgreSQL 15 is not installed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
pg="$(dirname "$0")/../support/pg_server.sh"
bash "$pg" available || { echo "SKIP: PostgreSQL 15 is not installed"; exit 77; }

server=$(bash "$pg" start)
trap 'end_leftover "$pid"; bash "$pg" stop "$server"; rm -rf "$work"' EXIT

make_program_folder
lively_pet
# The administrator sets up the class through a class.conf of their own, then makes the pupil.
mkdir -p "$work/admin/morupo" "$work/pupil/morupo"
echo "server = $(bash "$pg" conninfo "$server" admin)" >"$work/admin/morupo/class.conf"
XDG_CONFIG_HOME=$work/admin "$folder/morupo" --class-setup --teacher mr_tan >"$work/setup.out" ||
  fail "the setup failed: $(cat "$work/setup.out")"
# Run again it finds everything made; without class.conf it says so and ends with status 1.
XDG_CONFIG_HOME=$work/admin "$folder/morupo" --class-setup --teacher mr_tan >"$work/again.out" ||
  fail "the second setup failed: $(cat "$work/again.out")"
! grep -q "made:" "$work/again.out" || fail "the second setup made something: $(cat "$work/again.out")"
status=0
XDG_CONFIG_HOME=$work/none "$folder/morupo" --class-setup --teacher mr_tan 2>"$work/none.err" || status=$?
[ "$status" = 1 ] && grep -q "there is no class.conf" "$work/none.err" ||
  fail "a setup without class.conf ended with $status: $(cat "$work/none.err")"
bash "$pg" pupils "$server" ana
printf '# the school server\n\nserver = %s\n' "$(bash "$pg" conninfo "$server" ana)" \
  >"$work/pupil/morupo/class.conf"

record=$folder/morupo-record.sqlite
local_rows() { sqlite3 "$record" "SELECT count(*) FROM entries"; }
server_rows() { # "rows|distinct row ids|pupils" of this record on the server
  bash "$pg" psql "$server" admin -At -c "SELECT count(*), count(DISTINCT row_id),
    coalesce(string_agg(DISTINCT pupil, ','), '') FROM morupo.entries
    WHERE record_id = (SELECT id::uuid FROM (VALUES ('$(sqlite3 "$record" "SELECT id FROM record_identity")')) v(id))"
}
wait_for_server_rows() { # rows
  for _ in $(seq 50); do
    [ "$(server_rows)" = "$1|$1|ana" ] && return 0
    sleep 0.2
  done
  fail "the server holds $(server_rows) of the record's $1 rows"
}

end_game() {
  kill -TERM "$pid"
  wait_for_end
}

# Without class.conf the game loads neither the class module nor the PostgreSQL client.
XDG_CONFIG_HOME=$work/none start_command "$folder/morupo"
! grep -qE 'libmorupo_class|libpq' "/proc/$pid/maps" || fail "the class was loaded without class.conf"
end_game
# A class.conf that holds a password turns the class off with one line; the game plays.
mkdir -p "$work/secret/morupo"
echo "server = $(bash "$pg" conninfo "$server" ana) password=hunter2" >"$work/secret/morupo/class.conf"
XDG_CONFIG_HOME=$work/secret start_command "$folder/morupo" 2>"$work/secret.err"
play_a_little 1
end_game
[ "$(grep -c '^morupo:' "$work/secret.err")" = 1 ] && grep -q "holds a password" "$work/secret.err" ||
  fail "a password in class.conf was not refused in one line: $(cat "$work/secret.err")"
! grep -q hunter2 "$work/secret.err" || fail "the password was repeated on the error output"
[ "$(server_rows)" = "0|0|" ] || fail "rows were sent with a refused class.conf: $(server_rows)"

export XDG_CONFIG_HOME=$work/pupil
start_command "$folder/morupo" 2>"$work/game.err"
grep -q libpq "/proc/$pid/maps" || fail "the class module was not loaded with class.conf"
play_a_little 5
sleep 1.5 # the record commits within the second, the sync sends at once
wait_for_server_rows "$(local_rows)"

bash "$pg" halt "$server"
for _ in $(seq 6); do
  xdotool type 0
  xdotool key Return
done
sleep 1.5
answers_while_down=$(sqlite3 "$record" "SELECT count(*) FROM entries WHERE kind = 'answer'")
[ "$answers_while_down" = 12 ] || fail "the record kept $answers_while_down of 12 answers"
bash "$pg" resume "$server"
for _ in $(seq 4); do
  xdotool type 0
  xdotool key Return
done

click_at "${button_exit[@]}"
press_enter_in_box "終了の確認"
wait_for_end
rows=$(local_rows)
answers=$(sqlite3 "$record" "SELECT count(*) FROM entries WHERE kind = 'answer'")
[ "$answers" = 16 ] || fail "the record kept $answers of 16 answers"
[ "$(server_rows)" = "$rows|$rows|ana" ] || fail "the server holds $(server_rows) of $rows rows"
# Row for row the same, as the teacher reads them.
diff <(sqlite3 -separator '|' "$record" "SELECT id, at_ms, kind, coalesce(typed, ''),
         coalesce(right, ''), age, level FROM entries ORDER BY id") \
  <(bash "$pg" psql "$server" mr_tan -At -c "SELECT row_id, at_ms, kind, coalesce(typed, ''),
         coalesce(\"right\"::int::text, ''), age, level FROM morupo.entries ORDER BY row_id") ||
  fail "the server's rows differ from the record's"
grep -q "the rows wait in the record" "$work/game.err" || fail "the game did not say the server was down: $(cat "$work/game.err")"
cat "$work/game.err"
echo "PASS"
