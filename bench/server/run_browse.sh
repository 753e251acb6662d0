#!/usr/bin/env bash
# Browse bench: cold and warm browse answers at 1 k, 10 k and 100 k levels (BROWSE_LEVELS), on
# SQLite and, with BENCH_PG_URL (an empty database), on PostgreSQL. Cold: BROWSE_COLD distinct pages
# each asked once (the popular page of 100 levels and the recent page of 10, as the game asks), timed
# by curl; warm: wrk on the popular page and on the recent page, BENCH_SECONDS each. With BROWSE_BASELINE (another
# ostrilon-server binary, for example one built from main) both servers run on the same database,
# side by side in each of BENCH_ROUNDS rounds, and the summary gives the baseline's time over this
# build's. BROWSE_SQLITE=off leaves SQLite out. Bounded: every run stops by itself; the databases live in a temporary folder (PostgreSQL:
# the tables of BENCH_PG_URL, which is filled).
#   bench/server/run_browse.sh [BUILD_DIR]     (default build/release; needs ostrilon-server and seed_bench)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/release}
seed_bin=$build/bench/server/seed_bench
seconds=${BENCH_SECONDS:-5}
rounds=${BENCH_ROUNDS:-3}
cold=${BROWSE_COLD:-20}
levels_list=${BROWSE_LEVELS:-"1000 10000 100000"}
workers=${BENCH_WORKERS:-4}
threads=${BENCH_THREADS:-4}
connections=${BENCH_CONNECTIONS:-64}
server_cpus=() client_cpus=()
if (($(nproc) >= workers + threads)); then
  server_cpus=(taskset -c "0-$((workers - 1))")
  client_cpus=(taskset -c "$workers-$((workers + threads - 1))")
fi
source "$here/bench_lib.sh"
for tool in wrk curl ss; do command -v "$tool" >/dev/null || { echo "[bench] $tool is missing" >&2; exit 1; }; done
declare -A servers=([this]=$build/server/ostrilon-server)
[[ -n ${BROWSE_BASELINE:-} ]] && servers[baseline]=$BROWSE_BASELINE
for bin in "${servers[@]}" "$seed_bin"; do [[ -x $bin ]] || { echo "[bench] $bin is missing" >&2; exit 1; }; done

work=$(mktemp -d /tmp/ostrilon-browse.XXXXXX)
pid=""
cleanup() {
  [[ -n $pid ]] && { kill -TERM "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT
salt=BenchSalt123 token=bench-token
popular="/player/ugc/browse?sort_by=drop_rate&min_build=100&size=100&category_name=protect&page="
recent="/player/ugc/browse?sort_by=time&min_build=100&size=10&category_name=protect&page="

# Median milliseconds of one request each for pages 0 .. n-1 (each a cache miss).
cold_ms() {
  local port=$1 path=$2 n=$3 times=""
  for ((page = 0; page < n; page++)); do
    times+="$(curl -sf -o /dev/null -w '%{time_total}' -H "Corvane-Token: $token" "http://127.0.0.1:$port$path$page" |
      awk '{printf "%.3f", $1 * 1000}') "
  done
  median $times
}

# Starts a server on a database, measures, stops it: prints "cold_popular cold_recent popular_rps
# popular_p99 recent_rps recent_p99".
measure() {
  local bin=$1 db=$2 levels=$3 port extra=()
  port=$(free_port)
  [[ $db == postgres* ]] && extra=(--public-url "http://127.0.0.1:$port/")
  "${server_cpus[@]}" "$bin" --listen "127.0.0.1:$port" --db "$db" --threads "$workers" --app-token "$token" \
    --salt "$salt" --access-log off --rate-limits off "${extra[@]}" 2>"$work/server.log" &
  pid=$!
  wait_for_server "$port" "$pid" "$work/server.log"
  local pages_popular=$(((levels + 99) / 100)) pages_recent=$(((levels + 9) / 10))
  local cp cr
  cp=$(cold_ms "$port" "$popular" $((pages_popular < cold ? pages_popular : cold)))
  cr=$(cold_ms "$port" "$recent" $((pages_recent < cold ? pages_recent : cold)))
  local warm=""
  for path in "${popular}0" "${recent}0"; do
    local out rps p99 non2xx
    out=$(timeout $((seconds + 30)) "${client_cpus[@]}" wrk -t "$threads" -c "$connections" -d "${seconds}s" --latency \
      -H "Corvane-Token: $token" "http://127.0.0.1:$port$path" 2>&1)
    echo "$out" >>"$work/wrk.log"
    rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
    p99=$(p99_ms "$(awk '$1 == "99%" {print $2}' <<<"$out")")
    non2xx=$(awk '/Non-2xx/ {print $NF}' <<<"$out")
    [[ -n $non2xx ]] && echo "[bench] $non2xx non-2xx answers in the warm run" >&2
    warm+="$rps $p99 "
  done
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
  echo "$cp $cr $warm"
}

backends=()
[[ ${BROWSE_SQLITE:-on} == on ]] && backends+=("sqlite:$work/browse.sqlite")
[[ -n ${BENCH_PG_URL:-} ]] && backends+=("$BENCH_PG_URL")
echo "[bench] ${seconds}s warm runs, $connections connections, $workers server threads, $cold cold pages, $rounds rounds"
echo "[bench] load at start: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
printf "%-10s %7s %-9s %5s %13s %13s %12s %10s %12s %10s\n" backend levels server round "cold pop. ms" "cold rec. ms" \
  "pop. req/s" "p99 ms" "rec. req/s" "p99 ms"
declare -A results
for db in "${backends[@]}"; do
  backend=$([[ $db == sqlite* ]] && echo SQLite || echo PostgreSQL)
  seeded=0
  for levels in $levels_list; do
    "$seed_bin" "$db" "$levels" 0 0 "$salt" "$work/none" 6 1 "$seeded" 1 >/dev/null
    seeded=$levels
    # The seeding's WAL is copied back now, not by the servers' checkpoint threads during the runs.
    if [[ $db == sqlite:* ]] && command -v sqlite3 >/dev/null; then
      sqlite3 "${db#sqlite:}" "PRAGMA wal_checkpoint(TRUNCATE);" >/dev/null
    fi
    for ((round = 1; round <= rounds; round++)); do
      for name in this ${BROWSE_BASELINE:+baseline}; do
        read -r cp cr prps pp99 rrps rp99 <<<"$(measure "${servers[$name]}" "$db" "$levels")"
        printf "%-10s %7s %-9s %5s %13s %13s %12s %10s %12s %10s\n" "$backend" "$levels" "$name" "$round" "$cp" "$cr" \
          "$prps" "$pp99" "$rrps" "$rp99"
        key="$backend $levels $name"
        results[$key cp]+="$cp " results[$key cr]+="$cr " results[$key prps]+="$prps " results[$key pp99]+="$pp99 "
        results[$key rrps]+="$rrps " results[$key rp99]+="$rp99 "
      done
    done
  done
done
echo "[bench] load at end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "medians (spread) over $rounds rounds; goals for this build at 100000 levels: cold < 2 ms, warm p99 < 1 ms"
printf "%-10s %7s %-9s %20s %20s %11s %20s %11s %20s\n" backend levels server "cold popular ms" "cold recent ms" \
  "pop. req/s" "popular p99 ms" "rec. req/s" "recent p99 ms"
for db in "${backends[@]}"; do
  backend=$([[ $db == sqlite* ]] && echo SQLite || echo PostgreSQL)
  for levels in $levels_list; do
    for name in this ${BROWSE_BASELINE:+baseline}; do
      key="$backend $levels $name"
      printf "%-10s %7s %-9s %20s %20s %11s %20s %11s %20s\n" "$backend" "$levels" "$name" \
        "$(median ${results[$key cp]}) ($(spread ${results[$key cp]}))" \
        "$(median ${results[$key cr]}) ($(spread ${results[$key cr]}))" "$(median ${results[$key prps]})" \
        "$(median ${results[$key pp99]}) ($(spread ${results[$key pp99]}))" "$(median ${results[$key rrps]})" \
        "$(median ${results[$key rp99]}) ($(spread ${results[$key rp99]}))"
    done
    if [[ -n ${BROWSE_BASELINE:-} ]]; then
      this="$backend $levels this" base="$backend $levels baseline"
      echo "  baseline / this: cold popular $(ratio "$(median ${results[$base cp]})" "$(median ${results[$this cp]})")x," \
        "cold recent $(ratio "$(median ${results[$base cr]})" "$(median ${results[$this cr]})")x," \
        "warm popular p99 $(ratio "$(median ${results[$base pp99]})" "$(median ${results[$this pp99]})")x," \
        "warm recent p99 $(ratio "$(median ${results[$base rp99]})" "$(median ${results[$this rp99]})")x"
    fi
  done
done
