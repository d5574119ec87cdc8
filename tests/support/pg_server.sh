#!/usr/bin/env bash
# A private PostgreSQL 15 server for the class tests, in a temporary folder, reached only through a
# unix socket in that folder (no TCP port). The server runs as an ordinary user: the one running
# the test, or "nobody" when that is root (initdb and pg_ctl refuse root). Every role connects
# without a password: the socket is the folder's alone, and its authentication is "trust".
#
#   pg_server.sh available            status 0 when PostgreSQL 15 is installed
#   pg_server.sh start [logical]      starts a server, prints its folder (FOLDER below); "logical"
#                                     writes the WAL for logical replication (publications and
#                                     subscriptions), kept for "resume" too
#   pg_server.sh conninfo FOLDER ROLE the libpq connection string for ROLE
#   pg_server.sh psql FOLDER ROLE ... psql as ROLE on the class database, with the rest as arguments
#   pg_server.sh pupils FOLDER NAME.. makes each NAME a login role and a member of morupo_pupil
#   pg_server.sh halt FOLDER          stops the server and keeps its data
#   pg_server.sh resume FOLDER        starts a halted server again
#   pg_server.sh stop FOLDER          stops the server and deletes its folder
#   pg_server.sh standby FOLDER [OPTION...]
#                                     starts a hot standby of the server in FOLDER and prints its
#                                     own folder, which every command above takes (below)
#
# The database is "school", its administrator (the role that owns it and runs the setup) "admin".
# The server is small (16 MB of shared buffers, no syncing of its disk), as many tests run at once;
# PG_SERVER_OPTIONS adds server options to "start" and "resume" ("-c shared_buffers=1GB").
set -euo pipefail

bin=/usr/lib/postgresql/15/bin
database=school
admin=admin

as_owner() {
  if [[ $(id -u) -eq 0 ]]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

conninfo() { echo "host=$1/socket port=5432 dbname=${3:-$database} user=$2"; }

run_psql() {
  local folder=$1 role=$2
  shift 2
  psql -X -q -v ON_ERROR_STOP=1 -d "$(conninfo "$folder" "$role" "${PG_DATABASE:-}")" "$@"
}

start_server() {
  local own=""
  [[ ! -f $1/options ]] || own=$(cat "$1/options")
  as_owner "$bin/pg_ctl" -D "$1/data" -l "$1/server.log" -w -t 30 \
    -o "-c listen_addresses='' -c unix_socket_directories='$1/socket' -c port=5432 -c fsync=off \
        -c shared_buffers=16MB $own ${PG_SERVER_OPTIONS:-}" \
    start >/dev/null
}

# "standby PRIMARY [OPTION...]": a hot standby of the server in PRIMARY, made as an administrator
# makes one: pg_basebackup -R copies the running server into a folder of its own through a
# replication connection on the server's socket (initdb's pg_hba.conf lets every role make one
# there, and PostgreSQL 15 writes the WAL that a standby replays by default), and the copy starts on
# its own socket and streams the server's WAL. Its options are the server's, hot_standby = on, and
# each OPTION ("-c hot_standby_feedback=on"), kept for "resume". Prints the standby's folder.
start_standby() {
  local primary=$1 base folder
  shift
  base=${TMPDIR:-/tmp}
  [[ $(id -u) -ne 0 ]] || base=/tmp
  folder=$(mktemp -d "$base/morupo-pg.XXXXXX")
  chmod 755 "$folder"
  mkdir "$folder/socket"
  echo "$(cat "$primary/options" 2>/dev/null || true) -c hot_standby=on $*" >"$folder/options"
  [[ $(id -u) -ne 0 ]] || chown -R nobody "$folder"
  as_owner "$bin/pg_basebackup" -D "$folder/data" -R -X stream -c fast -h "$primary/socket" \
    -p 5432 -U "$admin" >"$folder/basebackup.log" 2>&1 || { cat "$folder/basebackup.log" >&2; exit 1; }
  start_server "$folder" || { cat "$folder/server.log" >&2; exit 1; }
  echo "$folder"
}
[[ ${1:-} != standby ]] || { start_standby "${@:2}"; exit 0; }

case "${1:-}" in
  available)
    [[ -x $bin/initdb ]]
    ;;
  start)
    # As root, in /tmp: "nobody" may not pass through a TMPDIR in root's home.
    base=${TMPDIR:-/tmp}
    [[ $(id -u) -ne 0 ]] || base=/tmp
    folder=$(mktemp -d "$base/morupo-pg.XXXXXX")
    chmod 755 "$folder"
    mkdir "$folder/socket"
    [[ ${2:-} != logical ]] || echo "-c wal_level=logical" >"$folder/options"
    [[ $(id -u) -ne 0 ]] || chown -R nobody "$folder"
    as_owner "$bin/initdb" -D "$folder/data" -U "$admin" --auth=trust -E UTF8 --locale=C.UTF-8 \
      >"$folder/initdb.log" 2>&1 || { cat "$folder/initdb.log" >&2; exit 1; }
    start_server "$folder" || { cat "$folder/server.log" >&2; exit 1; }
    PG_DATABASE=postgres run_psql "$folder" "$admin" -c "CREATE DATABASE $database"
    echo "$folder"
    ;;
  conninfo)
    conninfo "$2" "$3"
    ;;
  psql)
    shift
    run_psql "$@"
    ;;
  pupils)
    folder=$2
    shift 2
    for name in "$@"; do
      run_psql "$folder" "$admin" -c "CREATE ROLE \"$name\" LOGIN; GRANT morupo_pupil TO \"$name\""
    done
    ;;
  halt)
    as_owner "$bin/pg_ctl" -D "$2/data" -m fast -w stop >/dev/null
    ;;
  resume)
    start_server "$2"
    ;;
  stop)
    as_owner "$bin/pg_ctl" -D "$2/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$2"
    ;;
  *)
    echo "usage: pg_server.sh available|start|conninfo|psql|pupils|halt|resume|stop ..." >&2
    exit 2
    ;;
esac
