# Helpers the server bench scripts share (sourced): free ports outside the ephemeral range, waiting
# for a server, running wrk, medians.

# Ports for the servers come from outside the kernel's ephemeral range, so no client socket of the
# run (wrk opens many) can hold the port that a server is about to bind.
read -r ephemeral_low ephemeral_high </proc/sys/net/ipv4/ip_local_port_range
free_port() {
  local low=10000 high=$((ephemeral_low - 1))
  if ((high - low < 1000)); then low=$((ephemeral_high + 1)) high=65535; fi
  if ((high - low < 1000)); then
    echo "[bench] fewer than 1000 ports above 10000 lie outside the ephemeral range; narrow it" >&2
    return 1
  fi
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
  for _ in $(seq 1 600); do
    curl -sf "http://127.0.0.1:$port/health" >/dev/null && return 0
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "[bench] the server on port $port exited at start:" >&2
      tail -5 "$log" >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "[bench] the server on port $port did not answer /health within 60 s:" >&2
  tail -5 "$log" >&2
  exit 1
}

# wrk's p99 latency ("812.00us", "1.20ms", "1.02s") in milliseconds.
p99_ms() {
  case $1 in
    *us) awk -v v="${1%us}" 'BEGIN {printf "%.3f", v / 1000}' ;;
    *ms) echo "${1%ms}" ;;
    *s) awk -v v="${1%s}" 'BEGIN {printf "%.3f", v * 1000}' ;;
    *) echo nan ;;
  esac
}

median() { tr ' ' '\n' <<<"$*" | grep -v '^$' | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
spread() { tr ' ' '\n' <<<"$*" | grep -v '^$' | sort -g | awk 'NR == 1 {lo = $1} {hi = $1} END {printf "%s-%s", lo, hi}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0) ? a / b : 0}'; }
