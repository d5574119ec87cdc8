#!/usr/bin/env bash
# The pages the real program writes, read at a phone's width: a family of two (the four sittings
# of the plays, and a year of daily play with three-digit counts), the family's page and each
# child's, each in a frame 390 px wide of a page of the test's own (headless chromium's window
# cannot be that narrow). At that width nothing reaches past either side (nothing scrolls
# sideways), no box cuts its content, every label of every picture is inside it, and every chart
# shows its latest day on screen, in letters of 8 px or more.
# Usage: report_phone_test.sh PROGRAM RECORD_TOOL
set -euo pipefail
source "$(dirname "$0")/lib.sh"
probes="$(dirname "$0")/probes"

portable_game "$work/game"
now_ms=$(($(date +%s%N) / 1000000))
"$tool" plays "$work/game/morupo-record.sqlite" "$now_ms" >/dev/null
mkdir -p "$work/game/players/Yuki"
"$tool" year "$work/game/players/Yuki/morupo-record.sqlite" "$now_ms" >/dev/null
"$work/game/morupo" --report "$work/family.html" >/dev/null
pages=("$work"/family*.html)
[ "${#pages[@]}" = 3 ] || fail "pages: $(ls "$work")"

# The frame's page hears the probe's answer from inside the frame.
cat >"$work/phone.html" <<'HTML'
<!DOCTYPE html><html><body style="margin:0"><iframe src="probed.html" width="390" height="2000"
style="border:0"></iframe><pre id="probe"></pre><script>
window.addEventListener('message', function (e) {
  document.getElementById('probe').textContent = e.data;
});
</script></body></html>
HTML
for page in "${pages[@]}"; do
  with_probe "$page" "$probes/phone_layout.js" "$work/probed.html"
  browser --window-size=800,1000 --dump-dom "file://$work/phone.html" >"$work/phone.dom" ||
    { cat "$work/chromium.log" >&2; fail "chromium did not load $page"; }
  /usr/bin/python3 - "$work/phone.dom" "$page" "$(date +%-m/%-d)" <<'PY' || fail "$page at 390 px"
import html, json, os, re, sys
dom, page, today = sys.argv[1:]
found = re.search(r'<pre id="probe">(.*?)</pre>', open(dom, encoding="utf-8").read(), re.S)
if not found or not found.group(1):
    sys.exit("FAIL: the probe did not answer")
m = json.loads(html.unescape(found.group(1)))
def check(ok, what):
    if not ok:
        print("FAIL:", page, what, json.dumps(m, ensure_ascii=False), file=sys.stderr)
        sys.exit(1)
check(m["width"] == 390, "not measured at 390 px")
check(m["scrollWidth"] <= 390, "the page scrolls sideways")
check(m["outside"] == [], "reaches past a side")
check(m["cut"] == [], "a box cuts its content")
check(m["labels"] == [], "a picture's label is outside it")
if os.path.basename(page).startswith("family-"):  # a child's page
    charts = {c["chart"]: c for c in m["latest"]}
    check(sorted(charts) == ["answers-per-day", "life", "minutes-per-day", "weeks-mul"], "charts")
    for c in charts.values():
        check(0 <= c["left"] and c["right"] <= 390, "the latest day is off screen: " + c["chart"])
        check(c["height"] >= 8, "the latest day's label is too small: " + c["chart"])
    for daily in ("answers-per-day", "minutes-per-day"):
        check(charts[daily]["text"] == today, "the last day is not today: " + daily)
PY
done
echo "PASS"
