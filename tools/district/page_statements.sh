#!/usr/bin/env bash
# Where the district page's time goes: runs each statement of `--district-report` under
# EXPLAIN (ANALYZE, BUFFERS) on a district's server kept by page_figures.sh (KEEP=1), without the
# page's time limit. The statements are read from the page's own source (district_report.cpp,
# district_summary.cpp), with the weeks of today in UTC. Prints each one's time and its plan's
# costliest lines; with PLANS=1 the whole plans.
#
# Usage: page_statements.sh FOLDER [answers|summary|both|check]
# "check" compares, for both weeks' ends, the facts that the table's cursor sends with those whose
# last two answers (from the answers' own cursor) were both right within 3 s: the facts the page
# can count as known by heart. It prints how many each gives and how many differ (0 and 0).
set -euo pipefail
folder=$1 which=${2:-both}
here=$(cd "$(dirname "$0")/../.." && pwd)
pg="$here/tests/support/pg_server.sh"
PG_SERVER_OPTIONS="-c shared_buffers=1GB -c max_wal_size=4GB" bash "$pg" resume "$folder"
trap 'bash "$pg" halt "$folder"' EXIT
echo "uptime before: $(uptime)"
python3 - "$here" "$which" <<'PY' >"$folder/statements.sql"
import re, sys
here, which = sys.argv[1], sys.argv[2]
source = open(f"{here}/classroom/district_report.cpp").read() + open(
    f"{here}/classroom/district_summary.cpp").read()
def sql(name):
    m = re.search(name + r'\s*=\s*R"\((.*?)\)"', source, re.S) or re.search(
        name + r'\s*=\s*"(.*?)";', source, re.S)
    return m.group(1)
bounds = ("(extract(epoch FROM date_trunc('week', now()) - interval '7 days') * 1000)::bigint",
          "(extract(epoch FROM date_trunc('week', now())) * 1000)::bigint",
          "(extract(epoch FROM date_trunc('week', now()) + interval '7 days') * 1000)::bigint")
def bind(text, params):
    for i, p in sorted(enumerate(params, 1), reverse=True):
        text = text.replace(f"${i}", p)
    return text
cursor = lambda text: re.sub(r"^\s*DECLARE latest NO SCROLL CURSOR FOR", "", text)
hard = bounds + ("3", "50", "10")
statements = []
if which in ("answers", "both"):
    statements += [
        ("classes, over the answers", sql("ClassesSelect"), ()),
        ("every answer, counted", "SELECT count(*) FROM morupo.published_answers", ()),
        ("the two weeks", "WITH" + sql("Bounds") + sql("WeeksSelect"), bounds),
        ("the hardest facts", "WITH" + sql("Bounds") + sql("HardestSelect"), hard),
        ("latest answers before this Monday, over the answers", cursor(sql("LatestCursor")), bounds[1:2]),
        ("latest answers before next Monday, over the answers", cursor(sql("LatestCursor")), bounds[2:3]),
    ]
if which in ("summary", "both"):
    statements += [
        ("classes, from the table", sql("SummaryClassesSelect"), ()),
        ("every answer, from the table", sql("SummaryAnswersCount"), ()),
        ("latest answers before this Monday, from the table", cursor(sql("SummaryLatestCursor")), bounds[1:2] + ("3000",)),
        ("latest answers before next Monday, from the table", cursor(sql("SummaryLatestCursor")), bounds[2:3] + ("3000",)),
    ]
print("SET TIME ZONE 'UTC';")
if which == "check":
    cols = "r(school, class, pupil_key, operation, first, second, rt, ms)"
    for end in bounds[1:]:
        old = bind(cursor(sql("LatestCursor")), (end,))
        new = bind(cursor(sql("SummaryLatestCursor")), (end, "3000"))
        print("SET work_mem = '256MB';")
        print(f"""\\echo '== facts that may be known by heart: the answers, the table, differing both ways'
WITH o AS (SELECT school, class, pupil_key, operation, first, second FROM ({old}) {cols}
           GROUP BY 1, 2, 3, 4, 5, 6 HAVING count(*) = 2 AND bool_and(rt AND ms BETWEEN 0 AND 3000)),
     n AS (SELECT DISTINCT school, class, pupil_key, operation, first, second FROM ({new}) {cols})
SELECT (SELECT count(*) FROM o), (SELECT count(*) FROM n),
       (SELECT count(*) FROM (SELECT * FROM o EXCEPT SELECT * FROM n) d),
       (SELECT count(*) FROM (SELECT * FROM n EXCEPT SELECT * FROM o) d);""")
for what, text, params in statements:
    if "from the table" in what:
        print("SET work_mem = '256MB';  -- as the page sets it for these")
    print(f"\\echo '== {what}'")
    print("EXPLAIN (ANALYZE, BUFFERS) " + bind(text, params) + ";")
PY
bash "$pg" psql "$folder" admin -f "$folder/statements.sql" |
  if [[ ${PLANS:-0} = 1 || $which = check ]]; then cat; else
    grep -E '^==|Execution Time|actual time=[0-9.]+\.\.[0-9]{4,}' | cut -c1-170
  fi
echo "uptime after: $(uptime)"
