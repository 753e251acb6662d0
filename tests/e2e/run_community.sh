#!/usr/bin/env bash
# The community end to end: a real ostrilon-server on 127.0.0.1 and two headless game data folders run one
# after the other. A names a draft, wins its test play and publishes it with its picture; B finds it under
# recent, plays and wins it and votes; A sees the vote in its published tab; B, having forgotten on this
# device that it voted, votes again, and the server does not count it.
# usage: run_community.sh GAME SERVER WORK_DIR [pg]   (pg: over $OSTRILON_TEST_PG_URL)
set -euo pipefail
game=$1 server=$2 work=$3 db=${4:-}
if [[ $db == pg ]]; then
  # Over PostgreSQL only where the suite runs its throw-away cluster (scripts/test.sh sets the URL).
  [[ -n ${OSTRILON_TEST_PG_URL:-} ]] || { echo "[e2e] OSTRILON_TEST_PG_URL is not set: skipped"; exit 77; }
  db=$OSTRILON_TEST_PG_URL
fi
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
rm -rf "$work" && mkdir -p "$work"
export SDL_AUDIODRIVER=dummy

keys=$root/assets/corvane-keys.json
token=$(sed -n 's/.*"corvane_token": *"\([^"]*\)".*/\1/p' "$keys")
salt=$(sed -n 's/.*"request_salt": *"\([^"]*\)".*/\1/p' "$keys")
source "$root/bench/server/bench_lib.sh"
port=$(free_port)
[[ -n $db ]] || db="sqlite:$work/server.sqlite"
"$server" --listen "127.0.0.1:$port" --public-url "http://127.0.0.1:$port/" --db "$db" --app-token "$token" \
  --salt "$salt" --access-log off \
  --data-dir "$work" 2>"$work/server.log" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null || true' EXIT
wait_for_server "$port" "$server_pid" "$work/server.log"

# Both players have won the curated levels that unlock the creative screen.
for who in a b; do
  mkdir -p "$work/$who"
  cp "$root/tests/screens/home_start.data/played_levels.json" "$work/$who/"
done

play() {  # play WHO SCRIPT LABEL
  local who=$1 script=$2 label=$3
  if ! "$game" --headless --data-dir "$work/$who" --server "http://127.0.0.1:$port/" --now 2026-12-23T12:00:00Z \
      --script "$here/$script" --dump "$work/$label.json" --max-seconds 600 >"$work/$label.log" 2>&1; then
    echo "[e2e] $label: the game failed; its log ends:" >&2
    tail -20 "$work/$label.log" >&2
    exit 1
  fi
}

check() {  # check DUMP EXPRESSION MESSAGE: EXPRESSION over the dump `d` must hold
  python3 - "$work/$1.json" "$2" "$3" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
def rows(label, section="community"):
    return d[label][section]["rows"]
ok = eval(sys.argv[2])
if not ok:
    print("[e2e] failed: " + sys.argv[3], file=sys.stderr)
    print(json.dumps({k: {s: v.get(s) for s in ("community", "creative", "home", "drafts")} for k, v in d.items()},
                     indent=1)[:6000], file=sys.stderr)
    sys.exit(1)
PY
}

play a community_a_publish.json a1
check a1 'd["won"]["editor"]["passable"]' "A's test play was not won"
check a1 'any(u["draft"] == "Sky Bridge" and u["state"] == "done" and u["progress"] == 1 for u in d["published"]["community"]["uploads"])' "A's upload did not finish"
check a1 'd["published"]["drafts"] == []' "the published draft is still a local draft"
check a1 '[r["name"] for r in rows("mine")] == ["Sky Bridge"] and rows("mine")[0]["picture"] != ""' "A's published tab lacks the level or its picture"
check a1 'rows("mine")[0]["votes"] == 0' "a new level has votes"

play b community_b_play_vote.json b1
check b1 'rows("recent")[0]["name"] == "Sky Bridge"' "B does not find the level first under recent"
check b1 'd["preview"]["creative"]["preview"] == rows("recent")[0]["id"]' "the preview popup did not open"
check b1 'd["vote"]["home"]["state"] == "VOTE_LEVEL"' "no vote screen after winning the level"
check b1 'd["voted"]["home"]["state"] == "CREATIVE_MODE"' "the vote screen did not go back to the creative screen"

play a community_a_sees_vote.json a2
check a2 'rows("mine")[0]["votes"] == 1' "A does not see B's vote"

# B forgets on this device that it voted (its index file), plays again and votes a second time.
rm -f "$work/b/Levels.bin"
play b community_b_votes_again.json b2
check b2 'd["vote"]["home"]["state"] == "VOTE_LEVEL"' "B was not offered a vote again"
play a community_a_sees_vote.json a3
check a3 'rows("mine")[0]["votes"] == 1' "a second vote from B counted"
echo "[e2e] community: publish, browse, play, vote and a repeated vote all as expected"
