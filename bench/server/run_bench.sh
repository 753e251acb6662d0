#!/usr/bin/env bash
# Server bench: ostrilon-server and nginx (serving files of the same sizes) under wrk on 127.0.0.1.
# Prints browse (warm cache) and vote throughput as ratios to nginx, p99 latency, and whether every
# connection got answers. Bounded: each wrk run lasts BENCH_SECONDS (default 5). With BENCH_PG_URL
# (an empty PostgreSQL database or schema) the vote run is repeated over PostgreSQL.
#   bench/server/run_bench.sh [BUILD_DIR]     (default build/release; needs ostrilon-server and seed_bench)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/release}
server_bin=$build/server/ostrilon-server
seed_bin=$build/bench/server/seed_bench
seconds=${BENCH_SECONDS:-5}
connections=${BENCH_CONNECTIONS:-64}
threads=${BENCH_THREADS:-4}
workers=${BENCH_WORKERS:-4}
for tool in wrk nginx curl; do command -v "$tool" >/dev/null || { echo "[bench] $tool is missing" >&2; exit 1; }; done
[[ -x $server_bin && -x $seed_bin ]] || { echo "[bench] build ostrilon-server and seed_bench in $build first" >&2; exit 1; }

work=$(mktemp -d /tmp/ostrilon-bench.XXXXXX)
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Ports for the servers come from outside the kernel's ephemeral range, so no client socket of this
# run (wrk opens many) can hold the port that a server is about to bind.
read -r ephemeral_low ephemeral_high </proc/sys/net/ipv4/ip_local_port_range
free_port() {
  local low=10000 high=$((ephemeral_low - 1))
  if ((high - low < 1000)); then low=$((ephemeral_high + 1)) high=65535; fi
  for _ in $(seq 1 200); do
    local port=$((low + RANDOM % (high - low + 1)))
    if command -v ss >/dev/null; then
      [[ -z $(ss -Htan "( sport = :$port )" 2>/dev/null) ]] && { echo "$port"; return; }
    elif ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"; return
    fi
  done
  echo "[bench] no free port between $low and $high" >&2
  return 1
}

# Waits for a server's /health; stops the bench saying why when it does not come up.
wait_for_server() {
  local port=$1 pid=$2 log=$3
  for _ in $(seq 1 100); do
    curl -sf "http://127.0.0.1:$port/health" >/dev/null && return 0
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "[bench] the server on port $port exited at start:" >&2
      tail -5 "$log" >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "[bench] the server on port $port did not answer /health within 10 s:" >&2
  tail -5 "$log" >&2
  exit 1
}

salt=BenchSalt123
export BENCH_APP_TOKEN=bench-token BENCH_VOTES_FILE=$work/votes.txt BENCH_THREADS=$threads
# 400 levels x 2000 voters: 800000 distinct votes, one file per wrk thread, more than a thread
# sends in a run, so every vote is a new one.
"$seed_bin" "sqlite:$work/server.sqlite" 400 2000 800000 "$salt" "$work/votes.txt" 6 "$threads" >/dev/null

server_port=$(free_port)
"$server_bin" --listen "127.0.0.1:$server_port" --db "sqlite:$work/server.sqlite" --threads "$workers" \
  --app-token "$BENCH_APP_TOKEN" --salt "$salt" --access-log off --rate-limits off 2>"$work/server.log" &
pids+=($!)
wait_for_server "$server_port" "$!" "$work/server.log"

browse_path="/player/ugc/browse?sort_by=time&min_build=100&page=0&size=10&category_name=protect"
curl -sf -H "Corvane-Token: $BENCH_APP_TOKEN" "http://127.0.0.1:$server_port$browse_path" >"$work/browse.json"
first_vote=$(tail -1 "$work/votes.txt.0")
curl -sf -X POST -H "Corvane-Token: $BENCH_APP_TOKEN" -H "Social-Token: ${first_vote#* }" \
  "http://127.0.0.1:$server_port${first_vote% *}" >"$work/vote.json"

# nginx serves files of the same sizes as the two answers.
mkdir -p "$work/www" "$work/nginx"
cp "$work/browse.json" "$work/www/browse.json"
cp "$work/vote.json" "$work/www/vote.json"
chmod -R a+rX "$work/www"
nginx_port=$(free_port)
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes $workers;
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
  server {
    listen 127.0.0.1:$nginx_port;
    root $work/www;
    default_type application/json;
  }
}
CONF
nginx -c "$work/nginx/nginx.conf" -p "$work/nginx" 2>"$work/nginx/stderr.log" &
pids+=($!)
for _ in $(seq 1 50); do curl -sf "http://127.0.0.1:$nginx_port/vote.json" >/dev/null && break; sleep 0.1; done
curl -sf "http://127.0.0.1:$nginx_port/vote.json" >/dev/null || {
  echo "[bench] nginx did not start on port $nginx_port:" >&2
  tail -5 "$work/nginx/stderr.log" "$work/nginx/error.log" >&2
  exit 1
}

# Runs wrk and prints "requests_per_second p99_ms errors" (errors: socket errors plus non-2xx answers).
run_wrk() {
  local out
  out=$(timeout $((seconds + 30)) wrk -t "$threads" -c "$connections" -d "${seconds}s" --latency "$@" 2>&1)
  echo "$out" >>"$work/wrk.log"
  local rps p99 p99_ms errors=0
  rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  case $p99 in
    *us) p99_ms=$(awk -v v="${p99%us}" 'BEGIN {printf "%.3f", v / 1000}') ;;
    *ms) p99_ms=${p99%ms} ;;
    *s) p99_ms=$(awk -v v="${p99%s}" 'BEGIN {printf "%.3f", v * 1000}') ;;
    *) p99_ms=nan ;;
  esac
  local socket non2xx
  socket=$(awk '/Socket errors/ {gsub(",", ""); print $4 + $6 + $8 + $10}' <<<"$out")
  non2xx=$(awk '/Non-2xx/ {print $NF}' <<<"$out")
  errors=$(( ${socket:-0} + ${non2xx:-0} ))
  echo "$rps $p99_ms $errors"
}

echo "[bench] $connections connections, $threads wrk threads, $workers server threads / nginx workers, ${seconds}s each"
curl -sf -H "Corvane-Token: $BENCH_APP_TOKEN" "http://127.0.0.1:$server_port$browse_path" >/dev/null  # warm the cache
read -r nb_rps nb_p99 nb_err < <(run_wrk "http://127.0.0.1:$nginx_port/browse.json")
read -r sb_rps sb_p99 sb_err < <(run_wrk -s "$here/browse.lua" "http://127.0.0.1:$server_port$browse_path")
read -r nv_rps nv_p99 nv_err < <(run_wrk "http://127.0.0.1:$nginx_port/vote.json")
read -r sv_rps sv_p99 sv_err < <(run_wrk -s "$here/vote.lua" "http://127.0.0.1:$server_port/")

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0) ? a / b : 0}'; }
printf "%-28s %12s %10s %8s\n" "run" "req/s" "p99 ms" "errors"
printf "%-28s %12s %10s %8s\n" "nginx browse-sized file" "$nb_rps" "$nb_p99" "$nb_err"
printf "%-28s %12s %10s %8s\n" "server browse (warm cache)" "$sb_rps" "$sb_p99" "$sb_err"
printf "%-28s %12s %10s %8s\n" "nginx vote-sized file" "$nv_rps" "$nv_p99" "$nv_err"
printf "%-28s %12s %10s %8s\n" "server vote (SQLite)" "$sv_rps" "$sv_p99" "$sv_err"
echo "browse ratio to nginx: $(ratio "$sb_rps" "$nb_rps")   (goal >= 0.8, p99 < 2 ms)"
echo "vote ratio to nginx:   $(ratio "$sv_rps" "$nv_rps")   (goal >= 0.3)"
if ((nb_err + sb_err + nv_err + sv_err == 0)); then
  echo "every connection got answers: yes"
else
  echo "every connection got answers: NO (see socket errors and non-2xx counts above)"
fi
counted=0
for page in 0 1 2 3; do
  n=$(curl -sf -H "Corvane-Token: $BENCH_APP_TOKEN" \
    "http://127.0.0.1:$server_port/player/ugc/browse?sort_by=vote&min_build=100&page=$page&size=100&category_name=protect" |
    grep -o '"voteCount":[0-9]*' | awk -F: '{s += $2} END {print s + 0}')
  counted=$((counted + n))
done
sent=$(grep -o '[0-9]* requests in' "$work/wrk.log" | tail -1 | awk '{print $1}')
command -v sqlite3 >/dev/null && echo "[bench] votes table rows: $(sqlite3 "$work/server.sqlite" "select count(*) from votes")"
echo "votes counted: $counted of ${sent:-?} vote requests (+1 before the run; each request a distinct voter and level)"

if [[ -n ${BENCH_PG_URL:-} ]]; then
  "$seed_bin" "$BENCH_PG_URL" 400 2000 800000 "$salt" "$work/pgvotes.txt" 6 "$threads" >/dev/null
  pg_port=$(free_port)
  "$server_bin" --listen "127.0.0.1:$pg_port" --db "$BENCH_PG_URL" --threads "$workers" \
    --app-token "$BENCH_APP_TOKEN" --salt "$salt" --access-log off --rate-limits off --public-url "http://127.0.0.1:$pg_port/" 2>"$work/pg-server.log" &
  pids+=($!)
  wait_for_server "$pg_port" "$!" "$work/pg-server.log"
  read -r pv_rps pv_p99 pv_err < <(BENCH_VOTES_FILE=$work/pgvotes.txt run_wrk -s "$here/vote.lua" "http://127.0.0.1:$pg_port/")
  printf "%-28s %12s %10s %8s\n" "server vote (PostgreSQL)" "$pv_rps" "$pv_p99" "$pv_err"
  echo "PostgreSQL vote ratio to nginx: $(ratio "$pv_rps" "$nv_rps")"
fi
