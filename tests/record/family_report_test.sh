#!/usr/bin/env bash
# The family's report, written by the real program for a family of three and opened in headless
# chromium: one card per child side by side, each with the child's name exactly as given (names
# with the marks of HTML in them), their answers, level and week, and links to each child's own
# page, which is that child's report. "--report --player NAME" still writes one child's page.
# Usage: family_report_test.sh PROGRAM RECORD_TOOL
set -euo pipefail
source "$(dirname "$0")/lib.sh"
probes="$(dirname "$0")/probes"

portable_game "$work/game"
now_ms=$(($(date +%s%N) / 1000000))
# The first player: the small fixed record (20 answers of practice, 9 right) an hour ago, a pet at level 2.
"$tool" fixed "$work/game/morupo-record.sqlite" $((now_ms - 3600000)) >/dev/null
printf '[data]\ntsei= 100\n' >"$work/game/morupo.ini"
# Two more children, their folders as the game makes them: one with the four sittings of the
# plays, one who has not played yet.
tricky='<b>Ann&"'"'"'>'

mkdir -p "$work/game/players/$tricky" "$work/game/players/ゆう き%"
"$tool" plays "$work/game/players/$tricky/morupo-record.sqlite" "$now_ms" >/dev/null
printf '[data]\ntsei= 500\n' >"$work/game/players/$tricky/morupo.ini"

printed=$("$work/game/morupo" --report "$work/family.html")
[ "$printed" = "$work/family.html" ] || fail "printed '$printed', not the family page's path"
with_probe "$work/family.html" "$probes/family_cards.js" "$work/probed.html"
browser --window-size=1280,800 --dump-dom "file://$work/probed.html" >"$work/family.dom" ||
  { cat "$work/chromium.log" >&2; fail "chromium did not load the family page"; }

/usr/bin/python3 - "$work" "$tricky" <<'PY' || fail "the family page is wrong"
import html, json, re, sys
work, tricky = sys.argv[1:]
dom = open(work + "/family.dom", encoding="utf-8").read()
probe = json.loads(html.unescape(re.search(r'<pre id="probe">(.*?)</pre>', dom, re.S).group(1)))
cards = probe["cards"]
def check(ok, what):
    if not ok:
        print("FAIL:", what, json.dumps(cards, ensure_ascii=False), file=sys.stderr)
        sys.exit(1)
check(probe["scripts"] == 1, "the page runs a script of its own")
check([c["name"] for c in cards] == ["はじめの こ", tricky, "ゆう き%"], "the names")
check(len({c["top"] for c in cards}) == 1, "the cards are not side by side")
check(all(a["left"] + a["width"] <= b["left"] for a, b in zip(cards, cards[1:])), "cards overlap")
check("20 answers, 9 right (45%)" in cards[0]["answers"], "the first child's answers")
check("0 answers, 0 right (–)" in cards[2]["answers"], "the new child's answers")
check([c["level"].split("/ the pet's level ")[1] for c in cards] == ["2", "7", "0"], "the levels")
check(all(c["level"].startswith("ペットのレベル ") for c in cards), "the levels' words")
# The fixed record's one day: 20 answers, 9 right, 3.9 minutes; the week before holds none.
check("：1日・4分・20問・正答45%" in cards[0]["week"], "the first child's week")
check("1 day, 4 min, 20 answers, 45% right" in cards[0]["week"], "the first child's week")
check("その前の7日間" not in cards[0]["week"], "the first child's empty week before is shown")
check("0 days, 0 min, 0 answers, – right" in cards[2]["week"], "the new child's week")
for card in cards:
    pages = set(card["links"])
    check(len(pages) == 1, "a card links to two pages")
    page = pages.pop()
    check(page.startswith("file://" + work + "/family-"), "a link leads elsewhere: " + page)
    text = open(page[len("file://"):], encoding="utf-8").read()
    check(text.startswith("<!DOCTYPE html><!-- MORUPO learning report"), "a child's page")
    total = card["answers"].split(" / ")[1].split(" answers")[0]
    check(("/ " + total + " answers,") in text, "a child's page is another child's report")
    check('<p class="back"><a href="family.html">← 家族の記録' in text, "no way back to the family")
    shown = html.escape(card["name"]).replace("&#x27;", "&#39;")
    check("<bdi>" + shown + "</bdi></h1>" in text, "a child's page does not name the child")
PY
# Each child's page beside the family's, under a name no name can make a path of.
ls "$work" | grep -qx 'family-_3Cb_3EAnn_26_22_27_3E.html' ||
  fail "the tricky child's page: $(ls "$work")"
[ "$(find "$work" -maxdepth 1 -name 'family-*.html' | wc -l)" = 3 ] || fail "not three pages"

# One child's report is that child's page alone.
printed=$("$work/game/morupo" --report "$work/one.html" --player "$tricky")
[ "$printed" = "$work/one.html" ] || fail "printed '$printed' for one child"
grep -q "<h1>MORUPO 学習の記録" "$work/one.html" || fail "one child's report is no report"
[ -z "$(find "$work" -maxdepth 1 -name 'one-*')" ] || fail "one child's report wrote more pages"

# A family's file written by hand naming the first player as a folder's child is named: two
# children still, the folder's shown with a number, each with a page of their own, and no folder
# renamed.
twins=$work/twins
portable_game "$twins"
"$tool" fixed "$twins/morupo-record.sqlite" $((now_ms - 3600000)) >/dev/null
mkdir -p "$twins/players/Ben" "$work/pages"
printf '[family]\nfirst=Ben\n' >"$twins/morupo-family.ini"
"$twins/morupo" --report "$work/pages/family.html" >/dev/null || fail "no page of two Bens"
pages=("$work/pages"/family-*.html)
[ "${#pages[@]}" = 2 ] || fail "two Bens have pages $(ls "$work/pages")"
! cmp -s "${pages[0]}" "${pages[1]}" || fail "two Bens have one page twice"
[ "$(grep -l '/ 0 answers,' "${pages[@]}" | wc -l)" = 1 ] || fail "one Ben's page is the other's"
grep -q '>Ben (2)</a>' "$work/pages/family.html" || fail "the folder's Ben is not shown as Ben (2)"
[ "$(ls "$twins/players")" = Ben ] || fail "a folder was renamed: $(ls "$twins/players")"
echo "PASS"
