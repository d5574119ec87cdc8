#!/usr/bin/env bash
# A district of two schools through the real program, on three real PostgreSQL 15 servers, set up
# with the commands of docs/district.md: at each school the class setup, the pupils and the
# publication; at the district the setup from a file of the two schools. Pupils of both schools
# play in the real window, reading each problem as a screen reader does and answering some right
# and some wrong (one pupil before the district subscribes, so that her answers come with the
# subscription's first copy). Once the district holds every answer, the real --district-report
# writes the page, and its figures are the ones worked out here from what was typed. The page
# names no pupil and no teacher, and a district server that is down gives no page.
# Skipped (status 77) only where PostgreSQL 15 or xdotool is not installed.
set -euo pipefail
here=$(dirname "$0")
pg="$here/../support/pg_server.sh"
bash "$pg" available || { echo "SKIP: PostgreSQL 15 is not installed"; exit 77; }
command -v xdotool >/dev/null || { echo "SKIP: xdotool is not installed"; exit 77; }
# The problems are read through AT-SPI, on a session bus of the test's own.
if [ -z "${MORUPO_SESSION_BUS:-}" ]; then
  MORUPO_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$here/lib.sh"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# The three servers, started side by side.
servers=()
stop_servers() { for s in "${servers[@]}"; do bash "$pg" stop "$s"; done; }
trap 'end_leftover "$pid"; stop_servers; rm -rf "$work"' EXIT
for name in north south district; do
  bash "$pg" start logical >"$work/$name.server" 2>"$work/$name.server.err" &
done
wait
for name in north south district; do
  [ ! -s "$work/$name.server" ] || servers+=("$(cat "$work/$name.server")")
done
for name in north south district; do
  [ -s "$work/$name.server" ] ||
    fail "the $name server did not start: $(cat "$work/$name.server.err")"
done
north=${servers[0]} south=${servers[1]} district=${servers[2]}

# The program as the administrators run it, from a folder of its own.
folder=$work/admin
make_program_folder
# A class.conf in a configuration folder of its own, naming a server as a role.
conf() { # name server role
  mkdir -p "$work/$1/morupo"
  echo "server = $(bash "$pg" conninfo "$2" "$3")" >"$work/$1/morupo/class.conf"
}
# The program with the class.conf of a configuration folder.
run_as() { # name arguments...
  local name=$1
  shift
  XDG_CONFIG_HOME=$work/$name "$work/admin/morupo" "$@"
}

roles=(mr_tan ms_kim)
names=()
# A school as docs/district.md sets it up: the class setup, each pupil a login role of the class
# (as docs/class.md makes one) with a display name and a class.conf of their own, the publication,
# and the district role's password, kept at the district.
set_up_school() { # school server teacher role=display...
  local school=$1 server=$2 teacher=$3 pupil role
  shift 3
  conf "$school.admin" "$server" admin
  run_as "$school.admin" --class-setup --class kumi_1 --teacher "$teacher" >"$work/$school.setup" ||
    fail "the class setup at $school: $(cat "$work/$school.setup")"
  for pupil in "$@"; do
    role=${pupil%%=*}
    roles+=("$role")
    names+=("${pupil#*=}")
    bash "$pg" psql "$server" admin -c "CREATE ROLE $role LOGIN IN ROLE kumi_1 CONNECTION LIMIT 3" \
      -c "INSERT INTO morupo.pupils VALUES ('$role', '${pupil#*=}')"
    conf "$role" "$server" "$role"
  done
  run_as "$school.admin" --school-publish >"$work/$school.publish" 2>"$work/$school.publish.err" ||
    fail "the publication at $school: $(cat "$work/$school.publish"{,.err})"
  grep -q "^  made: the publication morupo_district " "$work/$school.publish" &&
    [ ! -s "$work/$school.publish.err" ] ||
    fail "the publication at $school said: $(cat "$work/$school.publish"{,.err})"
  # psql's \password asks twice; without a terminal (setsid) it reads the answers from its input.
  printf 'district secret\ndistrict secret\n' |
    setsid -w bash "$pg" psql "$server" admin -c "\password morupo_district" 2>"$work/$school.pw" ||
    fail "\\password morupo_district at $school: $(cat "$work/$school.pw")"
  [ "$(bash "$pg" psql "$server" admin -At -c "SELECT rolpassword IS NOT NULL FROM pg_authid
        WHERE rolname = 'morupo_district'")" = t ] ||
    fail "morupo_district has no password at $school"
}
set_up_school North "$north" mr_tan kita_ana="Ana Lima" kita_ben="Ben Ito"
set_up_school South "$south" ms_kim minami_chie="Chie Sato" minami_dai="Dai Mori"

# Each line of $work/typed: school, class, pupil, then the sign, the operands and 1 (right) or 0.
: >"$work/typed"
# A pupil plays one practice on a computer of their own, with the operation of a button (its x in
# the window), and ends the game with the confirmed exit, which waits for the sync. Their record
# holds every answer typed, each in a phrase, shown and answered within the 3 s of the facts known
# by heart; the school's server holds each row of the record.
play() { # school server pupil sign button-x extra-answers [hard-first hard-second]
  local school=$1 server=$2 pupil=$3
  folder=$work/pc_$pupil
  make_program_folder
  lively_pet
  XDG_CONFIG_HOME=$work/$pupil start_command "$folder/morupo" 2>"$work/$pupil.err"
  /usr/bin/python3 "$here/district_play.py" "$pid" "$4" $((win_x + $5)) $((win_y + 156)) \
    $((win_x + button_start[0])) $((win_y + button_start[1])) "${@:6}" >"$work/$pupil.typed" ||
    fail "$pupil's play"
  click_at "${button_exit[@]}"
  press_enter_in_box "終了の確認"
  wait_for_end
  pid=
  local record=$folder/morupo-record.sqlite
  diff "$work/$pupil.typed" <(sqlite3 -separator ' ' "$record" "SELECT operation, first, second,
      right FROM entries WHERE kind = 'answer' ORDER BY id") ||
    fail "$pupil's record holds other answers than the ones typed"
  [ "$(sqlite3 "$record" "SELECT count(*) FROM entries WHERE kind = 'answer' AND NOT (in_phrase = 1
      AND shown = 1 AND answer_ms BETWEEN 0 AND 3000)")" = 0 ] ||
    fail "$pupil answered out of a phrase or slowly: $(sqlite3 "$record" "SELECT in_phrase, shown,
      answer_ms FROM entries WHERE kind = 'answer'")"
  local id rows
  id=$(sqlite3 "$record" "SELECT id FROM record_identity")
  rows=$(sqlite3 "$record" "SELECT count(*) FROM entries")
  [ "$(bash "$pg" psql "$server" admin -At -c "SELECT count(*) FROM morupo.entries
        WHERE record_id = '$id' AND pupil = '$pupil'")" = "$rows" ] ||
    fail "the server of $school does not hold the $rows rows of $pupil's record"
  sed "s/^/$school kumi_1 $pupil /" "$work/$pupil.typed" >>"$work/typed"
}

# Before the district subscribes: her answers reach the district with the school's first copy.
play North "$north" kita_ana ＋ 32 RW

# The district's setup, from a file of both schools as docs/district.md writes it, then again.
conf district.admin "$district" admin
cat >"$work/schools.conf" <<END
# the district's schools
North = $(bash "$pg" conninfo "$north" morupo_district)
South = $(bash "$pg" conninfo "$south" morupo_district)
END
district_setup() { # output-name
  run_as district.admin --district-setup "$work/schools.conf" >"$work/$1.out" 2>"$work/$1.err" ||
    fail "the district's setup ended with $?: $(cat "$work/$1.out" "$work/$1.err")"
  [ ! -s "$work/$1.err" ] || fail "the district's setup complained: $(cat "$work/$1.err")"
  [ "$(tail -n 1 "$work/$1.out")" = "morupo: the district is set up with 2 schools" ] ||
    fail "the district's setup ended with: $(cat "$work/$1.out")"
}
district_setup first
for school in North South; do
  grep -q "^  made: the subscription morupo_school_[0-9a-f]* to the school $school\$" \
    "$work/first.out" || fail "no subscription to $school was made: $(cat "$work/first.out")"
done
district_setup again
! grep -q "made:" "$work/again.out" || fail "the setup run again made: $(cat "$work/again.out")"
grep -q "^  there already: the subscription morupo_school_[0-9a-f]* to the school South, with" \
  "$work/again.out" ||
  fail "the setup run again did not find the subscriptions: $(cat "$work/again.out")"

# Pupils of both schools play while the district subscribes. A pupil of the south finds hard
# the fact the first pupil of the north found hard: the district's hardest, for two pupils.
play North "$north" kita_ben － 128 WRR
play South "$south" minami_chie ÷ 96 RRW
read -r _ first second _ < <(sed -n 3p "$work/kita_ana.typed")
play South "$south" minami_dai ＋ 32 R "$first" "$second"

# Every answer typed reaches the district, each once, with its school.
expected=$(awk '{ n[$1]++ } END { for (s in n) print s, n[s] }' "$work/typed" | LC_ALL=C sort)
arrived() {
  bash "$pg" psql "$district" admin -At -F ' ' -c "SELECT school, count(*),
    count(DISTINCT answer_key) FROM morupo.published_answers GROUP BY school ORDER BY school" |
    awk '$2 == $3 { print $1, $2 } $2 != $3 { print "twice", $0 }'
}
for _ in $(seq 150); do
  [ "$(arrived)" = "$expected" ] && break
  sleep 0.2
done
[ "$(arrived)" = "$expected" ] || fail "the district holds
$(arrived)
of the answers typed
$expected"

# The page, written as the district's administrator: status 0, its path on the output, no more.
page=$work/district.html
run_as district.admin --district-report "$page" >"$work/report.out" 2>"$work/report.err" ||
  fail "the district's report ended with $?: $(cat "$work/report.err")"
[ "$(cat "$work/report.out")" = "$page" ] && [ ! -s "$work/report.err" ] ||
  fail "the district's report printed: $(cat "$work/report.out" "$work/report.err")"

# Each school's and class's row, worked out from what was typed: this week's pupils who practised,
# answers, share right and facts known by heart (a pupil's fact whose last two answers were right,
# all of them quick), then the empty week before.
expected_rows=$(LC_ALL=C awk '
  {
    class = $1 SUBSEP $2; fact = $3 SUBSEP $4 SUBSEP $5 SUBSEP $6
    answers[class]++; rights[class] += $7
    if (!((class, $3) in practised)) { practised[class, $3]; pupils[class]++ }
    before[fact] = last[fact]; last[fact] = $7; asked[fact]++; of[fact] = class
  }
  END {
    for (f in asked) if (asked[f] >= 2 && last[f] && before[f]) fluent[of[f]]++
    for (c in answers) {
      split(c, name, SUBSEP)
      printf "<tr><td class=\"name\"><bdi>%s</bdi></td>", name[1]
      printf "<td class=\"name\"><bdi>%s</bdi></td>", name[2]
      printf "<td>%d</td><td>%d</td><td>%d%%</td><td>%d</td>", pupils[c], answers[c],
        int(100 * rights[c] / answers[c] + 0.5), fluent[c]
      print "<td>0</td><td>0</td><td>–</td><td>0</td></tr>"
    }
  }' "$work/typed" | LC_ALL=C sort)
page_rows=$(sed 's/<tr>/\n<tr>/g; s/<\/tr>/<\/tr>\n/g' "$page" |
  grep '^<tr><td class="name">' || true)
[ "$page_rows" = "$expected_rows" ] || fail "the page's rows are
$page_rows
where what was typed gives
$expected_rows"

# The district's hardest facts: a fact is hard for a pupil who got it wrong twice or more and right
# in fewer than three answers of four; the most pupils first, then the lowest share right.
expected_hardest=$(LC_ALL=C awk '
  { answer = $3 SUBSEP $4 SUBSEP $5 SUBSEP $6; asked[answer]++; rights[answer] += $7 }
  END {
    for (a in asked) {
      split(a, p, SUBSEP); f = p[2] " " p[3] " " p[4]
      pupils[f]++; all[f] += asked[a]; right[f] += rights[a]
      if (asked[a] - rights[a] >= 2 && rights[a] * 100 < asked[a] * 75) hard[f]++
    }
    for (f in hard)
      printf "%d %.12f %s %d %d %d\n", hard[f], right[f] / all[f], f, pupils[f], all[f], right[f]
  }' "$work/typed" | LC_ALL=C sort -k1,1nr -k2,2g -k3,3 -k4,4n -k5,5n | head -n 10 |
  while read -r hard _ sign first second pupils all right; do
    case $sign in ＋) symbol=+ ;; －) symbol=− ;; *) symbol=$sign ;; esac
    fact="$first $symbol $second" share=$(((200 * right + all) / (2 * all)))
    printf '<li>%s：答えた%d人のうち%d人が苦手、正解 %d / %d（%d%%）<br><span class="en" lang="en">' \
      "$fact" "$pupils" "$hard" "$right" "$all" "$share"
    printf '%s: hard for %d of the %d pupils who answered it; %d of %d right (%d%%)</span></li>\n' \
      "$fact" "$hard" "$pupils" "$right" "$all" "$share"
  done)
[ "$(wc -l <<<"$expected_hardest")" -ge 3 ] &&
  grep -q "hard for 2 of the 2 pupils" <<<"$expected_hardest" ||
  fail "the play left other hard facts than planned: $expected_hardest"
page_hardest=$(grep -o '<ol class="hardest" id="hardest">.*</ol>' "$page" |
  sed 's/^<ol class="hardest" id="hardest">//; s/<\/ol>$//; s/<\/li>/<\/li>\n/g' |
  sed '/^$/d' || true)
[ "$page_hardest" = "$expected_hardest" ] || fail "the page's hardest facts are
$page_hardest
where what was typed gives
$expected_hardest"
grep -qF "、答え $(wc -l <"$work/typed") 件" "$page" || fail "the page does not count every answer"

# No pupil's role or display name, and no teacher's role, is on the page.
for word in "${roles[@]}" "${names[@]}"; do
  ! grep -qF "$word" "$page" || fail "the page names $word"
done

# A district server that is down: status 1, the reason in one line, and no page.
bash "$pg" halt "$district"
status=0
run_as district.admin --district-report "$work/down.html" >"$work/down.out" 2>"$work/down.err" ||
  status=$?
[ "$status" = 1 ] && [ ! -s "$work/down.out" ] && [ ! -e "$work/down.html" ] &&
  [ "$(grep -c '' "$work/down.err")" = 1 ] &&
  grep -q "^morupo: no district report: the district's server cannot be reached" "$work/down.err" ||
  fail "with the district down the report ended with $status: $(cat "$work/down".{out,err})"
echo "PASS"
