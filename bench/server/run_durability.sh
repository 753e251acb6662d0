#!/usr/bin/env bash
# Durability under vote load, on 127.0.0.1 and bounded in time: votes are sent over 64 connections,
# the server is killed with SIGKILL after a random 1 to 4 seconds, restarted on the same database, and
# every vote that was answered as counted must be stored. Runs over SQLite, and over PostgreSQL too
# when DURABILITY_PG_URL names an empty database.
#   bench/server/run_durability.sh [BUILD_DIR]   (default build/release; needs ostrilon-server,
#                                                 seed_bench, load_client, sqlite3 and psql)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/release}
server_bin=$build/server/ostrilon-server
seed_bin=$build/bench/server/seed_bench
client_bin=$build/bench/server/load_client
for bin in "$server_bin" "$seed_bin" "$client_bin"; do
  [[ -x $bin ]] || { echo "[durability] build $(basename "$bin") in $build first" >&2; exit 1; }
done
work=$(mktemp -d /tmp/ostrilon-durability.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
read -r ephemeral_low _ </proc/sys/net/ipv4/ip_local_port_range
salt=DuraSalt1234

start_server() {
  local db=$1 port=$2
  "$server_bin" --listen "127.0.0.1:$port" --db "$db" --threads 4 --app-token dura --salt "$salt" \
    --access-log off --rate-limits off --public-url "http://127.0.0.1:$port/" 2>>"$work/server.log" &
  server_pid=$!
  pids+=("$server_pid")
  for _ in $(seq 1 100); do curl -sf "http://127.0.0.1:$port/health" >/dev/null && return 0; sleep 0.1; done
  echo "[durability] the server did not start:" >&2
  tail -5 "$work/server.log" >&2
  exit 1
}

# Prints how many acknowledged votes are missing from the database.
missing() {
  local db=$1 acked=$2
  if [[ $db == sqlite:* ]]; then
    sqlite3 "${db#sqlite:}" <<SQL
CREATE TEMP TABLE acked (level_id TEXT, voter TEXT);
.mode list
.separator " "
.import $acked acked
SELECT COUNT(*) FROM acked a WHERE NOT EXISTS (SELECT 1 FROM plays p WHERE p.level_id = a.level_id AND p.player = a.voter AND p.voted_at IS NOT NULL);
SQL
  else
    psql "$db" -Atq -c "CREATE TEMP TABLE acked (level_id TEXT, voter TEXT)" \
      -c "\\copy acked FROM '$acked' WITH (FORMAT text, DELIMITER ' ')" \
      -c "SELECT COUNT(*) FROM acked a WHERE NOT EXISTS (SELECT 1 FROM plays p WHERE p.level_id = a.level_id AND p.player = a.voter AND p.voted_at IS NOT NULL)"
  fi
}

run() {
  local name=$1 db=$2
  "$seed_bin" "$db" 400 2000 400000 "$salt" "$work/$name.votes" 6 1 >/dev/null
  local port=$((10000 + RANDOM % (ephemeral_low - 11000)))
  start_server "$db" "$port"
  "$client_bin" votes "$port" dura "$work/$name.votes.0" 64 20 "$work/$name.acked" >"$work/$name.client" &
  local client=$!
  sleep $((1 + RANDOM % 4))
  kill -KILL "$server_pid"
  wait "$server_pid" 2>/dev/null || true
  wait "$client" || true
  start_server "$db" "$port"  # recovery on the same database
  kill -TERM "$server_pid"
  wait "$server_pid" 2>/dev/null || true
  [[ -s $work/$name.acked ]] || { echo "[durability] $name: no vote was acknowledged before the kill" >&2; return 1; }
  local lost
  lost=$(missing "$db" "$work/$name.acked")
  echo "[durability] $name: $(cat "$work/$name.client"); lost after kill -9: $lost"
  [[ $lost == 0 ]]
}

status=0
run SQLite "sqlite:$work/server.sqlite" || status=1
if [[ -n ${DURABILITY_PG_URL:-} ]]; then run PostgreSQL "$DURABILITY_PG_URL" || status=1; fi
exit $status
