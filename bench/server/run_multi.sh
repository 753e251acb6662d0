#!/usr/bin/env bash
# Votes through nginx to one and to three ostrilon-server processes over one PostgreSQL, rate limits
# on, as an operator would deploy them. Prints per run the votes per second, p99, errors, and
# PostgreSQL's CPU time per vote answered (user + system time of the cluster's processes, read from
# /proc before and after the run). Bounded: MULTI_SECONDS (default 5) per wrk run, MULTI_ROUNDS
# (default 2) rounds of the one- and the three-process run.
#   bench/server/run_multi.sh [BUILD_DIR]   (default build/release; needs ostrilon-server and seed_bench)
# MULTI_LIMITS=off runs without rate limits (the reference). MULTI_SERVER_BIN runs another server binary (an older build, for a before-and-after), seeded by
# this build's seed_bench. MULTI_THREADS (default 3) I/O threads per process, MULTI_CONNECTIONS
# (default 64) wrk connections over 4 threads, nginx with 4 workers.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/release}
server_bin=${MULTI_SERVER_BIN:-$build/server/ostrilon-server}
seed_bin=$build/bench/server/seed_bench
seconds=${MULTI_SECONDS:-5}
rounds=${MULTI_ROUNDS:-2}
threads=${MULTI_THREADS:-3}
connections=${MULTI_CONNECTIONS:-64}
wrk_threads=4
for tool in wrk nginx curl; do command -v "$tool" >/dev/null || { echo "[multi] $tool is missing" >&2; exit 1; }; done
[[ -x $server_bin && -x $seed_bin ]] || { echo "[multi] build ostrilon-server and seed_bench in $build first" >&2; exit 1; }

work=$(mktemp -d /tmp/ostrilon-multi.XXXXXX)
chmod 755 "$work"
pids=()
server_pids=()
stop_servers() {
  for pid in "${server_pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${server_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  server_pids=()
}
cleanup() {
  stop_servers
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  "$root/scripts/pg_cluster.sh" stop "$work/pg" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

source "$here/bench_lib.sh"  # free_port
wait_for() {
  for _ in $(seq 1 100); do curl -sf "$1" >/dev/null && return 0; sleep 0.1; done
  echo "[multi] $1 did not answer within 10 s" >&2
  tail -5 "$work"/*.log >&2
  exit 1
}

mkdir -p "$work/pg"
pg_url=$("$root/scripts/pg_cluster.sh" start "$work/pg")
postmaster=$(head -1 "$work/pg/data/postmaster.pid")
# The cluster's CPU so far, in clock ticks: the postmaster and every backend it started.
pg_ticks() {
  local total=0 pid
  for pid in $postmaster $(pgrep -P "$postmaster"); do
    [[ -r /proc/$pid/stat ]] || continue
    total=$((total + $(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0)))
  done
  echo "$total"
}
ticks_per_second=$(getconf CLK_TCK)

salt=BenchSalt123
export BENCH_APP_TOKEN=bench-token BENCH_VOTES_FILE=$work/votes.txt BENCH_THREADS=$wrk_threads
# Distinct votes for every run (40000 per second of run time is above any rate seen here), one file
# per wrk thread and run; each voter votes about 20 times a second, within the vote limit (1200 a
# minute, 200 at once), so the limits are checked on every vote and refuse almost none.
runs=$((rounds * 2))
files=$((wrk_threads * runs))
votes=$((40000 * seconds * runs))
voters=$(((votes + 399) / 400))
while (((voters + 1) % 2 == 0 || (voters + 1) % 5 == 0)); do voters=$((voters + 1)); done
"$seed_bin" "$pg_url" 400 "$voters" "$votes" "$salt" "$work/votes.txt" 6 "$files" >/dev/null

nginx_port=$(free_port)
start_servers() {
  local count=$1 upstream=""
  for ((i = 0; i < count; i++)); do
    local port
    port=$(free_port)
    "$server_bin" --listen "127.0.0.1:$port" --db "$pg_url" --threads "$threads" --app-token "$BENCH_APP_TOKEN" \
      --salt "$salt" --access-log off --rate-limits "${MULTI_LIMITS:-on}" --public-url "http://127.0.0.1:$nginx_port/" \
      --trusted-proxy 127.0.0.1 --max-connections-per-address 4096 2>"$work/server$i.log" &
    server_pids+=($!)
    wait_for "http://127.0.0.1:$port/health"
    upstream+="    server 127.0.0.1:$port;"$'\n'
  done
  mkdir -p "$work/nginx"
  cat >"$work/nginx/nginx.conf" <<CONF
worker_processes 4;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log warn;
$( [[ $(id -u) -eq 0 ]] && echo "user root;" )
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  keepalive_requests 1000000;
  upstream ostrilon {
$upstream    keepalive 64;
  }
  server {
    listen 127.0.0.1:$nginx_port;
    location / {
      proxy_pass http://ostrilon;
      proxy_http_version 1.1;
      proxy_set_header Connection "";
      proxy_set_header Host \$host;
      proxy_set_header X-Forwarded-For \$proxy_add_x_forwarded_for;
    }
  }
}
CONF
  nginx -c "$work/nginx/nginx.conf" -p "$work/nginx" 2>"$work/nginx.log" &
  server_pids+=($!)
  wait_for "http://127.0.0.1:$nginx_port/health"
}

echo "[multi] server $server_bin, $threads threads per process, $connections connections, ${seconds}s runs, $rounds rounds"
echo "[multi] load at start: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
printf "%-6s %-10s %10s %10s %8s %8s %16s\n" round processes "votes/s" "p99 ms" non-2xx errors "PG CPU us/vote"
run=0
for ((round = 0; round < rounds; round++)); do
  for count in 1 3; do
    start_servers "$count"
    before=$(pg_ticks)
    out=$(BENCH_VOTES_BASE=$((run * wrk_threads)) timeout $((seconds + 30)) wrk -t "$wrk_threads" -c "$connections" \
      -d "${seconds}s" --latency -s "$here/vote.lua" "http://127.0.0.1:$nginx_port/" 2>&1)
    after=$(pg_ticks)
    stop_servers
    echo "$out" >>"$work/wrk.log"
    sent=$(awk '/requests in/ {print $1}' <<<"$out")
    rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
    p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
    non2xx=$(awk '/Non-2xx/ {print $NF}' <<<"$out")
    socket=$(awk '/Socket errors/ {gsub(",", ""); print $4 + $6 + $8 + $10}' <<<"$out")
    cpu=$(awk -v t=$((after - before)) -v hz="$ticks_per_second" -v n="${sent:-0}" \
      'BEGIN {printf "%.1f", (n > 0) ? t / hz * 1e6 / n : 0}')
    printf "%-6s %-10s %10s %10s %8s %8s %16s\n" $((round + 1)) "$count" "$rps" "$p99" "${non2xx:-0}" "${socket:-0}" "$cpu"
    run=$((run + 1))
  done
done
echo "[multi] load at end: $(cut -d' ' -f1-3 /proc/loadavg)"
