#!/usr/bin/env bash
# Measures how fast a school's published answers reach the district's server through the logical
# replication: a school and a district on servers of their own (tests/support/pg_server.sh, with
# wal_level = logical), set up by the program itself (--class-setup, --school-publish,
# --district-setup). Each run fills the school with PUPILS new pupils of ANSWERS answers each in one
# transaction (tools/class/fill_class.sh, the trigger publishing each answer) and times, after the
# school's commit, how long the district takes until it holds every published answer. Prints one
# line a run, then the median and range of the rows per second after the commit.
#
# Usage: replication_figures.sh RUNS PUPILS ANSWERS [MORUPO]
# With PUBLISH=0 the school does not publish and only the filling is timed, for comparison.
set -euo pipefail
runs=$1
pupils=$2
answers=$3
here=$(cd "$(dirname "$0")/../.." && pwd)
morupo=$(realpath "${4:-$here/build/game/morupo}")
server="$here/tests/support/pg_server.sh"

school=$(bash "$server" start logical)
district=$(bash "$server" start logical)
work=$(mktemp -d)
trap 'bash "$server" stop "$school"; bash "$server" stop "$district"; rm -rf "$work"' EXIT

now() { date +%s.%N; }
config() { mkdir -p "$work/$1/morupo"; echo "server = $2" >"$work/$1/morupo/class.conf"; }
config school "$(bash "$server" conninfo "$school" admin)"
config district "$(bash "$server" conninfo "$district" admin)"
echo "school = $(bash "$server" conninfo "$school" morupo_district)" >"$work/schools.conf"
XDG_CONFIG_HOME=$work/school "$morupo" --class-setup --teacher teacher >/dev/null
if [[ ${PUBLISH:-1} = 0 ]]; then
  for run in $(seq "$runs"); do
    start=$(now)
    "$here/tools/class/fill_class.sh" "$(bash "$server" conninfo "$school" admin)" "$pupils" \
      "$answers" "run${run}_" >/dev/null
    printf 'run %d: the school, publishing nothing, filled in %.1f s\n' "$run" "$(echo "$(now) - $start" | bc -l)"
  done
  exit 0
fi
XDG_CONFIG_HOME=$work/school "$morupo" --school-publish >/dev/null
XDG_CONFIG_HOME=$work/district "$morupo" --district-setup "$work/schools.conf" >/dev/null

count() { bash "$server" psql "$1" admin -Atc "SELECT count(*) FROM morupo.published_answers"; }

rates=()
for run in $(seq "$runs"); do
  start=$(now)
  "$here/tools/class/fill_class.sh" "$(bash "$server" conninfo "$school" admin)" "$pupils" \
    "$answers" "run${run}_" >/dev/null
  committed=$(now)
  published=$(count "$school")
  while [[ $(count "$district") -lt $published ]]; do sleep 0.05; done
  arrived=$(now)
  rows=$((published - ${last:-0}))
  last=$published
  rate=$(echo "$rows / ($arrived - $committed)" | bc -l)
  rates+=("$rate")
  printf 'run %d: %d answers; the school filled and published them in %.1f s; the district had them %.2f s after the commit: %.0f rows/s\n' \
    "$run" "$rows" "$(echo "$committed - $start" | bc -l)" "$(echo "$arrived - $committed" | bc -l)" "$rate"
done
printf '%s\n' "${rates[@]}" | sort -g | awk '{r[NR] = $1} END {
  m = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
  printf "rows/s after the commit: median %.0f [%.0f-%.0f] of %d runs\n", m, r[1], r[NR], NR }'
