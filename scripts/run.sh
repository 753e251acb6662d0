#!/usr/bin/env bash
# Sets up everything, builds the "release" preset, starts a local ostrilon-server on 127.0.0.1 (SQLite in the
# user's data folder) and then the game pointed at it. With a display the game opens its window (extra
# arguments go to the game); without one it plays a scripted win and loss headless and prints where its
# state dump is.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
cd "$root"

"$here/setup.sh" release ostrilon ostrilon-server

port=${OSTRILON_PORT:-8787}
base="http://127.0.0.1:$port/"
# The local server accepts the token and salt this build ships in its deployment settings.
keys=assets/corvane-keys.json
token=$(sed -n 's/.*"corvane_token": *"\([^"]*\)".*/\1/p' "$keys")
salt=$(sed -n 's/.*"request_salt": *"\([^"]*\)".*/\1/p' "$keys")

server_pid=""
if curl -fsS "${base}health" >/dev/null 2>&1; then
  echo "[run] a server already answers on $base; using it"
else
  log_dir=${XDG_STATE_HOME:-$HOME/.local/state}/ostrilon
  mkdir -p "$log_dir"
  build/release/server/ostrilon-server --listen "127.0.0.1:$port" --app-token "$token" --salt "$salt" \
    --config-file assets/Data/remote_config.json 2>>"$log_dir/server.log" &
  server_pid=$!
  trap '[[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null; wait 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    curl -fsS "${base}health" >/dev/null 2>&1 && break
    kill -0 "$server_pid" 2>/dev/null || { echo "[run] the server did not start; see $log_dir/server.log" >&2; exit 1; }
    sleep 0.1
  done
  echo "[run] ostrilon-server on $base (log: $log_dir/server.log)"
fi

if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
  build/release/game/app/ostrilon --server "$base" "$@"
else
  demo=$(mktemp -d "${TMPDIR:-/tmp}/ostrilon-demo.XXXXXX")
  echo "[run] no display: playing a scripted win and loss headless (data in $demo/data)"
  build/release/game/app/ostrilon --headless --data-dir "$demo/data" --server "$base" \
    --script tests/playtests/demo_win_and_loss.json --dump "$demo/demo.dump.json" 2>"$demo/game.log"
  echo "[run] game log: $demo/game.log"
fi
