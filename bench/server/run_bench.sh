#!/usr/bin/env bash
# Server bench: ostrilon-server and nginx (serving files of the same sizes) under wrk on 127.0.0.1.
# Prints browse (warm cache) and vote throughput as ratios to nginx, p99 latency, and whether every
# connection got answers. Bounded: each wrk run lasts BENCH_SECONDS (default 5), BENCH_ROUNDS rounds
# (default 3) of nginx and server runs side by side, each vote run followed by a BENCH_SETTLE (default 2) s pause; the summary gives each figure's median over the
# rounds (ratios are taken within a round, so a machine busy with other work shifts both sides). With
# BENCH_PG_URL (an empty PostgreSQL database or schema) each round also runs the votes over
# PostgreSQL. BENCH_PIN=on (the default when there are cores enough) runs the server and nginx on
# the first BENCH_WORKERS cores and wrk on the next BENCH_THREADS, so neither takes the other's cores.
# The database holds BENCH_LEVELS levels (default 100000); votes go to the oldest 400. Before each round
# new votes are seeded, 1.5 times as many as the fastest vote run so far could send (BENCH_VOTE_RATE,
# default 150000 a second, before the first), so no vote repeats however fast the runs get. Each round
# also runs vote_baseline: the same durable batches written straight to the storage, without HTTP,
# with as many votes in flight as wrk has connections; the server's votes are given as a ratio to it.
#   bench/server/run_bench.sh [BUILD_DIR]     (default build/release; needs ostrilon-server, seed_bench, vote_baseline)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/release}
server_bin=$build/server/ostrilon-server
seed_bin=$build/bench/server/seed_bench
baseline_bin=$build/bench/server/vote_baseline
levels=${BENCH_LEVELS:-100000}
vote_rate=${BENCH_VOTE_RATE:-150000}
seconds=${BENCH_SECONDS:-5}
connections=${BENCH_CONNECTIONS:-64}
threads=${BENCH_THREADS:-4}
workers=${BENCH_WORKERS:-4}
rounds=${BENCH_ROUNDS:-3}
settle=${BENCH_SETTLE:-2}  # seconds of pause after each vote run
cores=$(nproc)
pin=${BENCH_PIN:-$( ((cores >= workers + threads)) && echo on || echo off)}
server_cpus=() client_cpus=()
if [[ $pin == on ]]; then
  ((cores >= workers + threads)) || { echo "[bench] BENCH_PIN=on needs $((workers + threads)) cores, this machine has $cores" >&2; exit 1; }
  server_cpus=(taskset -c "0-$((workers - 1))")
  client_cpus=(taskset -c "$workers-$((workers + threads - 1))")
fi
for tool in wrk nginx curl; do command -v "$tool" >/dev/null || { echo "[bench] $tool is missing" >&2; exit 1; }; done
[[ -x $server_bin && -x $seed_bin && -x $baseline_bin ]] || { echo "[bench] build ostrilon-server, seed_bench and vote_baseline in $build first" >&2; exit 1; }

work=$(mktemp -d /tmp/ostrilon-bench.XXXXXX)
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

source "$here/bench_lib.sh"

salt=BenchSalt123
export BENCH_APP_TOKEN=bench-token BENCH_VOTES_FILE=$work/votes.txt BENCH_THREADS=$threads
# Seeds COUNT new distinct votes (each with its voter's play) on the oldest 400 levels of DB into
# FILES files PREFIX.0 ...: "seed_votes DB PREFIX FILES COUNT".
seed_votes() {
  local voters=$((($4 + 399) / 400))
  # seed_bench gives voter k % voters the level (k / voters + k) % 400: the pairs are all distinct only
  # when voters + 1 shares no factor with 400.
  while (((voters + 1) % 2 == 0 || (voters + 1) % 5 == 0)); do voters=$((voters + 1)); done
  "$seed_bin" "$1" 0 "$voters" "$4" "$salt" "$2" 6 "$3" 0 400 >/dev/null
}
"$seed_bin" "sqlite:$work/server.sqlite" "$levels" 0 0 "$salt" "$work/none" 6 1 >/dev/null
# The storage baseline writes a file of its own with the same levels: beside a running server, whose
# checkpoint thread empties the WAL whenever its own writes pause, it would wait on that lock.
base_db="sqlite:$work/baseline.sqlite"
"$seed_bin" "$base_db" "$levels" 0 0 "$salt" "$work/none" 6 1 >/dev/null
seed_votes "sqlite:$work/server.sqlite" "$work/votes.txt" 1 1
server_port=$(free_port)
"${server_cpus[@]}" "$server_bin" --listen "127.0.0.1:$server_port" --db "sqlite:$work/server.sqlite" --threads "$workers" \
  --app-token "$BENCH_APP_TOKEN" --salt "$salt" --access-log off --rate-limits off 2>"$work/server.log" &
pids+=($!)
wait_for_server "$server_port" "$!" "$work/server.log"

browse_path="/player/ugc/browse?sort_by=time&min_build=100&page=0&size=10&category_name=protect"
curl -sf -H "Corvane-Token: $BENCH_APP_TOKEN" "http://127.0.0.1:$server_port$browse_path" >"$work/browse.json"
first_vote=$(tail -1 "$work/votes.txt.0")  # one vote for the answer's size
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
"${server_cpus[@]}" nginx -c "$work/nginx/nginx.conf" -p "$work/nginx" 2>"$work/nginx/stderr.log" &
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
  out=$(timeout $((seconds + 30)) "${client_cpus[@]}" wrk -t "$threads" -c "$connections" -d "${seconds}s" --latency "$@" 2>&1)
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

if [[ -n ${BENCH_PG_URL:-} ]]; then
  "$seed_bin" "$BENCH_PG_URL" "$levels" 0 0 "$salt" "$work/none" 6 1 >/dev/null
  pg_port=$(free_port)
  "${server_cpus[@]}" "$server_bin" --listen "127.0.0.1:$pg_port" --db "$BENCH_PG_URL" --threads "$workers" \
    --app-token "$BENCH_APP_TOKEN" --salt "$salt" --access-log off --rate-limits off --public-url "http://127.0.0.1:$pg_port/" 2>"$work/pg-server.log" &
  pids+=($!)
  wait_for_server "$pg_port" "$!" "$work/pg-server.log"
fi

echo "[bench] $connections connections, $threads wrk threads, $workers server threads / nginx workers, ${seconds}s each, $rounds rounds, pinned to cores: $pin"
echo "[bench] load at start: $(cut -d' ' -f1-3 /proc/loadavg) on $cores cores"
curl -sf -H "Corvane-Token: $BENCH_APP_TOKEN" "http://127.0.0.1:$server_port$browse_path" >/dev/null  # warm the cache
names=("nginx browse-sized file" "server browse (warm cache)" "nginx vote-sized file" "storage votes (SQLite)" "server vote (SQLite)")
[[ -n ${BENCH_PG_URL:-} ]] && names+=("storage votes (PostgreSQL)" "server vote (PostgreSQL)")
# vote_baseline's figures as run_wrk's: "votes_per_second p99_ms 0"; its counted votes go to $work/baseline.counted.
run_baseline() {
  local out
  out=$(timeout $((seconds + 60)) "${server_cpus[@]}" "$baseline_bin" "$1" "$2" "$seconds" "$connections" "$workers")
  read -r bv bp bc <<<"$out"
  echo "$bc" >>"$work/baseline.$3.counted"
  echo "$bv $bp 0"
}
declare -A rps p99 ratios
errors=0 sent=0
sent_of() { grep -o '[0-9]* requests in' "$work/wrk.log" | tail -1 | awk '{print $1}'; }
printf "%-6s %-28s %12s %10s %8s\n" "round" "run" "req/s" "p99 ms" "errors"
for ((round = 0; round < rounds; round++)); do
  # New votes for this round, for the fastest rate seen so far and half as many again.
  need=$((vote_rate * seconds * 3 / 2))
  per_file=$((need / threads))
  seed_votes "sqlite:$work/server.sqlite" "$work/votes.r$round" "$threads" "$need"
  seed_votes "$base_db" "$work/base.r$round" 1 "$need"
  if [[ -n ${BENCH_PG_URL:-} ]]; then
    seed_votes "$BENCH_PG_URL" "$work/pgvotes.r$round" "$threads" "$need"
    seed_votes "$BENCH_PG_URL" "$work/pgbase.r$round" 1 "$need"
  fi
  # The seeding filled the SQLite server's WAL, which its checkpoint thread would copy back on the
  # server's cores during the next runs: copied and truncated here instead (by sqlite3, off those
  # cores), then a pause.
  if command -v sqlite3 >/dev/null; then
    sqlite3 "$work/server.sqlite" "PRAGMA busy_timeout=5000; PRAGMA wal_checkpoint(TRUNCATE);" >/dev/null
  fi
  sleep "$settle"
  results=()
  results+=("$(run_wrk "http://127.0.0.1:$nginx_port/browse.json")")
  results+=("$(run_wrk -s "$here/browse.lua" "http://127.0.0.1:$server_port$browse_path")")
  results+=("$(run_wrk "http://127.0.0.1:$nginx_port/vote.json")")
  results+=("$(run_baseline "$base_db" "$work/base.r$round.0" sqlite)")
  sleep "$settle"
  results+=("$(BENCH_VOTES_FILE=$work/votes.r$round BENCH_VOTES_BASE=0 run_wrk -s "$here/vote.lua" "http://127.0.0.1:$server_port/")")
  round_sent=$(sent_of)
  sent=$((sent + round_sent))
  # After a run of writes the SQLite server copies and truncates its WAL once they pause; the pause
  # lets that finish before the next run, so it weighs on neither side.
  sleep "$settle"
  if ((round_sent > per_file * threads)); then
    echo "[bench] round $((round + 1)) sent more votes than its files hold ($((per_file * threads))): repeats counted nothing" >&2
  fi
  if [[ -n ${BENCH_PG_URL:-} ]]; then
    results+=("$(run_baseline "$BENCH_PG_URL" "$work/pgbase.r$round.0" pg)")
    results+=("$(BENCH_VOTES_FILE=$work/pgvotes.r$round BENCH_VOTES_BASE=0 run_wrk -s "$here/vote.lua" "http://127.0.0.1:$pg_port/")")
    sleep "$settle"
  fi
  for i in "${!results[@]}"; do
    read -r r p e <<<"${results[$i]}"
    printf "%-6s %-28s %12s %10s %8s\n" "$((round + 1))" "${names[$i]}" "$r" "$p" "$e"
    rps[$i]+="$r " p99[$i]+="$p "
    errors=$((errors + e))
    # The next round's files grow with the fastest vote rate seen.
    if ((i >= 3)); then vote_rate=$(awk -v a="$vote_rate" -v b="$r" 'BEGIN {printf "%d", (b > a) ? b : a}'); fi
  done
  read -r nb _ <<<"${results[0]}"; read -r sb _ <<<"${results[1]}"
  read -r nv _ <<<"${results[2]}"; read -r bv _ <<<"${results[3]}"; read -r sv _ <<<"${results[4]}"
  ratios[browse]+="$(ratio "$sb" "$nb") " ratios[sqlite]+="$(ratio "$sv" "$nv") " ratios[sqlite_base]+="$(ratio "$sv" "$bv") "
  if [[ -n ${BENCH_PG_URL:-} ]]; then
    read -r pb _ <<<"${results[5]}"; read -r pv _ <<<"${results[6]}"
    ratios[pg]+="$(ratio "$pv" "$nv") " ratios[pg_base]+="$(ratio "$pv" "$pb") "
  fi
done
echo "[bench] load at end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "medians over $rounds rounds:"
printf "%-35s %12s %10s\n" "run" "req/s" "p99 ms"
for i in "${!names[@]}"; do
  printf "%-35s %12s %10s\n" "${names[$i]}" "$(median ${rps[$i]})" "$(median ${p99[$i]})"
done
echo "browse ratio to nginx:            $(median ${ratios[browse]})   (goal >= 0.8, p99 < 2 ms; rounds: ${ratios[browse]})"
echo "SQLite vote ratio to nginx:       $(median ${ratios[sqlite]})   (goal >= 0.45; rounds: ${ratios[sqlite]})"
echo "SQLite votes / storage alone:     $(median ${ratios[sqlite_base]})   (goal >= 0.75, p99 <= 10 ms; rounds: ${ratios[sqlite_base]})"
if [[ -n ${BENCH_PG_URL:-} ]]; then
  echo "PostgreSQL vote ratio to nginx:   $(median ${ratios[pg]})   (goal >= 0.3; rounds: ${ratios[pg]})"
  echo "PostgreSQL votes / storage alone: $(median ${ratios[pg_base]})   (goal >= 0.75, p99 <= 10 ms; rounds: ${ratios[pg_base]})"
fi
if ((errors == 0)); then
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
command -v sqlite3 >/dev/null && echo "[bench] votes recorded: $(sqlite3 "$work/server.sqlite" "select count(*) from plays where voted_at is not null")"
sum_of() { [[ -f $1 ]] && awk '{s += $1} END {print s + 0}' "$1" || echo 0; }
echo "[bench] votes vote_baseline counted (every one distinct, so all it wrote): SQLite $(sum_of "$work/baseline.sqlite.counted"), PostgreSQL $(sum_of "$work/baseline.pg.counted")"
echo "SQLite votes counted: $counted of $sent vote requests answered (+1 before the runs; every request a distinct voter and level; wrk does not count the answers still under way when a run ends)"
