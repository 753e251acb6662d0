#!/usr/bin/env bash
# Server load tests on 127.0.0.1, bounded in time: browse (the game's popular page) measured with wrk
#  1. unloaded;
#  2. while one other address (127.0.0.2) holds up to 20,000 idle connections (two clients of 10,000);
#  3. while analytics batches with play events are posted at 100 a second.
# Prints browse and /health throughput and p99 for each, and the goals: p99 under load within 2x of
# unloaded (2), throughput above 0.5 of unloaded (3).
#   bench/server/run_load.sh [BUILD_DIR]   (default build/release; needs ostrilon-server, seed_bench,
#                                           load_client). LOAD_SECONDS (default 5) per wrk run;
#                                           LOAD_PG_URL (an empty database) runs it over PostgreSQL;
#                                           LOAD_PER_ADDRESS raises the per-address cap (default 256) so
#                                           the server itself holds the idle connections.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/release}
server_bin=$build/server/ostrilon-server
seed_bin=$build/bench/server/seed_bench
client_bin=$build/bench/server/load_client
seconds=${LOAD_SECONDS:-5}
connections=${LOAD_CONNECTIONS:-64}
threads=${LOAD_THREADS:-4}
workers=${LOAD_WORKERS:-4}
for tool in wrk curl; do command -v "$tool" >/dev/null || { echo "[load] $tool is missing" >&2; exit 1; }; done
for bin in "$server_bin" "$seed_bin" "$client_bin"; do
  [[ -x $bin ]] || { echo "[load] build $(basename "$bin") in $build first" >&2; exit 1; }
done

work=$(mktemp -d /tmp/ostrilon-load.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

read -r ephemeral_low _ </proc/sys/net/ipv4/ip_local_port_range
port=$((10000 + RANDOM % (ephemeral_low - 11000)))
while [[ -n $(ss -Htan "( sport = :$port )" 2>/dev/null) ]]; do port=$((port + 1)); done

db=${LOAD_PG_URL:-sqlite:$work/server.sqlite}
salt=LoadSalt1234
export BENCH_APP_TOKEN=load-token
# 2,200 levels (as many as the probe that found the fault) and 2,000 players with sessions.
"$seed_bin" "$db" 2200 2000 200000 "$salt" "$work/votes.txt" 6 1 >/dev/null
"$server_bin" --listen "127.0.0.1:$port" --db "$db" --threads "$workers" --app-token "$BENCH_APP_TOKEN" \
  --salt "$salt" --access-log off --rate-limits off --public-url "http://127.0.0.1:$port/" --max-connections-per-address "${LOAD_PER_ADDRESS:-256}" \
  2>"$work/server.log" &
server_pid=$!
pids+=("$server_pid")
for _ in $(seq 1 100); do curl -sf "http://127.0.0.1:$port/health" >/dev/null && break; sleep 0.1; done
curl -sf "http://127.0.0.1:$port/health" >/dev/null || { echo "[load] the server did not start:" >&2; tail -5 "$work/server.log" >&2; exit 1; }

browse="http://127.0.0.1:$port/player/ugc/browse?sort_by=drop_rate&min_build=100&page=0&size=100&category_name=protect"
health="http://127.0.0.1:$port/health"

# Prints "requests_per_second p99_ms errors".
run_wrk() {
  local out
  out=$(timeout $((seconds + 30)) wrk -t "$threads" -c "$connections" -d "${seconds}s" --latency "$@" 2>&1)
  echo "$out" >>"$work/wrk.log"
  local rps p99 p99_ms socket non2xx
  rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  case $p99 in
    *us) p99_ms=$(awk -v v="${p99%us}" 'BEGIN {printf "%.3f", v / 1000}') ;;
    *ms) p99_ms=${p99%ms} ;;
    *s) p99_ms=$(awk -v v="${p99%s}" 'BEGIN {printf "%.3f", v * 1000}') ;;
    *) p99_ms=nan ;;
  esac
  socket=$(awk '/Socket errors/ {gsub(",", ""); print $4 + $6 + $8 + $10}' <<<"$out")
  non2xx=$(awk '/Non-2xx/ {print $NF}' <<<"$out")
  echo "$rps $p99_ms $(( ${socket:-0} + ${non2xx:-0} ))"
}

row() { printf "%-44s %12s %10s %8s\n" "$@"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0) ? a / b : 0}'; }
echo "[load] $(basename "${db%%:*}") backend, $connections wrk connections, $workers server threads, ${seconds}s per run"
curl -sf -H "Corvane-Token: $BENCH_APP_TOKEN" "$browse" >/dev/null
row "run" "req/s" "p99 ms" "errors"
read -r b0 b0p b0e < <(run_wrk -s "$here/browse.lua" "$browse")
read -r h0 h0p h0e < <(run_wrk "$health")
row "browse, unloaded" "$b0" "$b0p" "$b0e"
row "health, unloaded" "$h0" "$h0p" "$h0e"

# 2. Idle connections from 127.0.0.2, held across both measurements.
hold=$((2 * seconds + 15))
"$client_bin" idle "$port" 127.0.0.2 10000 "$hold" >"$work/idle1.txt" &
idle1=$!
"$client_bin" idle "$port" 127.0.0.2 10000 "$hold" >"$work/idle2.txt" &
idle2=$!
pids+=("$idle1" "$idle2")
sleep 5
read -r b1 b1p b1e < <(run_wrk -s "$here/browse.lua" "$browse")
read -r h1 h1p h1e < <(run_wrk "$health")
row "browse, 20,000 idle from one address" "$b1" "$b1p" "$b1e"
row "health, 20,000 idle from one address" "$h1" "$h1p" "$h1e"
wait "$idle1" "$idle2" || true
cat "$work/idle1.txt" "$work/idle2.txt"

# 3. Analytics at 100 batches a second, each a new play of a level by a player with a session.
"$client_bin" analytics "$port" "$BENCH_APP_TOKEN" "$work/votes.txt.0" 100 $((seconds + 2)) >"$work/analytics.txt" &
poster=$!
pids+=("$poster")
sleep 1
read -r b2 b2p b2e < <(run_wrk -s "$here/browse.lua" "$browse")
row "browse, analytics at 100 batches/s" "$b2" "$b2p" "$b2e"
wait "$poster" || true
cat "$work/analytics.txt"

echo "idle: browse p99 $(ratio "$b1p" "$b0p")x and health p99 $(ratio "$h1p" "$h0p")x of unloaded (goal <= 2)"
echo "analytics: browse at $(ratio "$b2" "$b0") of unloaded throughput (goal > 0.5)"
kill -0 "$server_pid" 2>/dev/null && echo "server still running: yes" || echo "server still running: NO"
