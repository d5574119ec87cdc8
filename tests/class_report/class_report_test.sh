#!/usr/bin/env bash
# The class report written by the real program from a real PostgreSQL 15 server, read in headless
# chromium: a class of three whose every figure is worked out below by hand, names with HTML's
# characters shown as they are, a teacher whose class has no rows yet, a pupil who asks for the
# class's report, and the server stopped.
# Usage: class_report_test.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pg="$here/../support/pg_server.sh"
"$pg" available || { echo "SKIP: PostgreSQL 15 is not installed"; exit 77; }
program=$1
work=$(mktemp -d)
server=
cleanup() {
  [ -z "$server" ] || "$pg" stop "$server"
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
server=$("$pg" start)

# The program as one role of the class: class.conf names the server and the role.
as_role() { # role program-arguments...
  local role=$1
  shift
  mkdir -p "$work/conf-$role/morupo"
  echo "server = $("$pg" conninfo "$server" "$role")" >"$work/conf-$role/morupo/class.conf"
  XDG_CONFIG_HOME="$work/conf-$role" TZ=UTC faketime '2026-12-16 12:00:00' "$program" "$@"
}
browser() { # page: its DOM once drawn
  local sandbox=()
  [ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
  timeout 90 chromium --headless --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$work/profile" "${sandbox[@]}" \
    --dump-dom "file://$1" 2>>"$work/chromium.log"
}
# What the probe reads from a page as it is drawn, one line each.
probed() { # page
  /usr/bin/python3 -c 'import sys; page, script, copy = sys.argv[1:]
text = open(page, encoding="utf-8").read().replace("</body>", "<script>" + open(script).read() + "</script></body>")
open(copy, "w", encoding="utf-8").write(text)' "$1" "$here/probes/class_page.js" "$work/probed.html"
  browser "$work/probed.html" | /usr/bin/python3 -c 'import sys, html, re
m = re.search(r"<pre id=\"probe\">(.*?)</pre>", sys.stdin.read(), re.S)
print(html.unescape(m.group(1)) if m else "NO PROBE")'
}

as_role admin --class-setup --teacher teacher >/dev/null
ken='<i>ken</i>&amp;'
"$pg" pupils "$server" aiko "$ken" never
"$pg" psql "$server" admin -c "INSERT INTO morupo.pupils VALUES ('aiko', 'Aiko <Sato> & \"Co\"')"

# A class without rows yet: a page that says so, and the pupils' own pages, empty.
out="$work/pages/class.html"
mkdir -p "$work/pages"
printed=$(as_role teacher --class-report "$out")
[ "$printed" = "$out" ] || fail "printed '$printed', not the page's path"
grep -q 'id="empty">サーバーにはまだこのクラスの記録がありません' "$out" ||
  fail "the page of a class without rows does not say so"

for rows in aiko ken; do
  role=$rows
  [ "$rows" = ken ] && role=$ken
  "$pg" psql "$server" "$role" -v rows="$rows" -f "$here/fixture.sql" >/dev/null
done
as_role teacher --class-report "$out" >/dev/null
grep -q 'id="empty"' "$out" && fail "the page of a class with rows says it has none"

# Each pupil, this week | the week before, as answers | share right | minutes, then all answers.
# ken: nothing this week. The week before: the answer while the pet still lay dead from 11-20 is
# no practice; three of 6 × 7 (one right) and two of 7 × 8 (none): 5 answers, 1 right, 20 %; the
# rows 10 s, 10 s and six times 5 s apart, 50 s, 0.8 min. In all also the right answer of 11-20: 6.
# aiko: this week 7 × 8 four times (two right) and 2 + 3 once right, the blank Enter no practice:
# 5 answers, 3 right, 60 %; 3 s five times and 15 s, the five minutes' pause not counted, and the
# 20 s from the drink before Monday's midnight: 50 s, 0.8 min. The week before: three of 9 − 4
# (two right), the answer while dead no practice: 3, 67 %; 4 + 6 + 30 + 20 + 30 + 30 + 30 s =
# 2.5 min. In all 8. never: no row at all. The rows come in the order of the roles' names.
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
expected="row $ken|0|–|0.0|5|20%|0.8|6
link class-pupils/pupil-$(hex "$ken").html
row Aiko <Sato> & \"Co\" (aiko)|5|60%|0.8|3|67%|2.5|8
link class-pupils/pupil-$(hex aiko).html
row never|0|–|0.0|0|–|0.0|0
link class-pupils/pupil-$(hex never).html
hard 7 × 8: hard for 2 of the 2 pupils who answered it; 2 of 6 right (33%)
hard 6 × 7: hard for 1 of the 1 pupils who answered it; 1 of 3 right (33%)
not-this-week $ken
never never"
got=$(probed "$out")
[ "$got" = "$expected" ] || fail "the class page shows
$got
instead of
$expected"

# The names are text, never markup: escaped in the page, and nothing of them became an element.
grep -qF '&lt;i&gt;ken&lt;/i&gt;&amp;amp;' "$out" || fail "ken's role is not escaped"
grep -qF 'Aiko &lt;Sato&gt; &amp; &quot;Co&quot;' "$out" || fail "aiko's name is not escaped"
if grep -qE '<i>|<Sato>' "$out"; then fail "a name went into the page as markup"; fi

# Each pupil's own page: the learning report of the pupil's rows, named after the pupil.
pupil_page() { # role: its header line of totals
  grep -oE '[0-9]* answers, [0-9]* right \(([0-9]*%|–)\)' \
    "$work/pages/class-pupils/pupil-$(hex "$1").html"
}
[ "$(pupil_page aiko)" = "8 answers, 5 right (63%)" ] || fail "aiko's page: $(pupil_page aiko)"
[ "$(pupil_page "$ken")" = "6 answers, 2 right (33%)" ] || fail "ken's page: $(pupil_page "$ken")"
[ "$(pupil_page never)" = "0 answers, 0 right (–)" ] || fail "never's page: $(pupil_page never)"
grep -qF 'Learning record</span>：<bdi>&lt;i&gt;ken&lt;/i&gt;&amp;amp;</bdi></h1>' \
  "$work/pages/class-pupils/pupil-$(hex "$ken").html" || fail "ken's page does not name ken"

# A pupil may not make the class's report: the server lets a pupil read its own rows alone, and
# the program refuses a role that is no teacher's before it writes anything.
cp "$out" "$work/before.html"
if as_role aiko --class-report "$work/pupil.html" 2>"$work/err" >/dev/null; then
  fail "a pupil's role made the class report"
fi
grep -q "aiko is not one of the class's teachers" "$work/err" || fail "the pupil was told: $(cat "$work/err")"
[ ! -e "$work/pupil.html" ] && [ ! -e "$work/pupil-pupils" ] || fail "the refused report wrote a page"
seen=$("$pg" psql "$server" aiko -At -c "SELECT count(DISTINCT pupil) || ' ' || min(pupil) FROM morupo.entries")
[ "$seen" = "1 aiko" ] || fail "a pupil's role sees the rows of: $seen"

# The pupils' pages go into a folder of their own: a link in its place is refused (status 2)
# before the server is asked, and nothing is written through it.
mkdir "$work/elsewhere"
ln -s "$work/elsewhere" "$work/pages/linked-pupils"
status=0
as_role teacher --class-report "$work/pages/linked.html" 2>"$work/err" >/dev/null || status=$?
[ "$status" -eq 2 ] || fail "a link for the pupils' folder gave status $status: $(cat "$work/err")"
[ -z "$(ls -A "$work/elsewhere")" ] && [ ! -e "$work/pages/linked.html" ] ||
  fail "the report wrote through a link"

# A class of its own on the same server: its teacher's page holds its pupil alone, asked for by
# name or not; the teacher of the whole school is not its teacher; a teacher of two classes is
# told to name one, and nothing is written.
as_role admin --class-setup --class class_9 --teacher kim >/dev/null
as_role admin --class-setup --class class_8 --teacher oda >/dev/null
as_role admin --class-setup --class class_9 --teacher oda >/dev/null
"$pg" psql "$server" admin -c "CREATE ROLE nao LOGIN IN ROLE class_9" >/dev/null
"$pg" psql "$server" nao -v rows=aiko -f "$here/fixture.sql" >/dev/null
for asked in "" "--class class_9"; do
  # shellcheck disable=SC2086
  as_role kim --class-report "$work/nine.html" $asked >/dev/null
  grep -q "pupil-$(hex nao).html" "$work/nine.html" || fail "class_9's page ($asked) lacks nao"
  ! grep -q "pupil-$(hex aiko).html" "$work/nine.html" || fail "class_9's page ($asked) shows aiko"
done
as_role oda --class-report "$work/eight.html" --class class_8 >/dev/null
! grep -q "pupil-$(hex nao).html" "$work/eight.html" || fail "class_8's page shows nao"
status=0
as_role oda --class-report "$work/both.html" 2>"$work/err" >/dev/null || status=$?
[ "$status" -eq 1 ] && grep -q "teaches several classes: class_8, class_9; name one" "$work/err" ||
  fail "a teacher of two classes without --class: status $status, $(cat "$work/err")"
[ ! -e "$work/both.html" ] || fail "the report of an unnamed class was written"
status=0
as_role teacher --class-report "$work/other.html" --class class_9 2>"$work/err" >/dev/null ||
  status=$?
[ "$status" -eq 1 ] && grep -q "teacher teaches no class class_9" "$work/err" ||
  fail "another class's page: status $status, $(cat "$work/err")"

# The server stopped: status 1 within seconds, one line, and the page of before left as it was.
"$pg" halt "$server"
status=0
started=$SECONDS
as_role teacher --class-report "$out" 2>"$work/err" >/dev/null || status=$?
[ "$status" -eq 1 ] || fail "with the server stopped the status is $status"
[ $((SECONDS - started)) -lt 15 ] || fail "with the server stopped the report took $((SECONDS - started)) s"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "with the server stopped it said: $(cat "$work/err")"
cmp -s "$out" "$work/before.html" || fail "the failed report changed the page"
echo "PASS"
