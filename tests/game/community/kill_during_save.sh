#!/usr/bin/env bash
# Kills the game (SIGKILL) in the middle of saving a draft and checks that the draft is never left broken.
# Run 1 opens the draft "Bridge" in the editor, moves the character and saves, with the debug build's pause
# holding the save after its temporary file is written and synced and before the rename; it is killed there.
# The draft must still be the old text, whole. Run 2 makes the same change without the pause: the draft is
# then the new text, whole, the left-over temporary file of run 1 is not taken for a draft and is removed at
# start-up.
#   kill_during_save.sh GAME WORK SCRIPT
set -euo pipefail
game=$1 work=$2 script=$3
rm -rf "$work"
mkdir -p "$work/data/Levels"
levels=$work/data/Levels
old=$'1\n0 2 0\nPlatformRectangle 2 -2 0 3 0.5 0 0 0\n'
printf '%s' "$old" >"$levels/Bridge.bin"
run=(--headless --data-dir "$work/data" --server http://127.0.0.1:9/ --now 2026-12-23T12:00:00Z --script "$script"
  --max-seconds 60)

fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/run*.log; do
    echo "--- $log" >&2
    tail -40 "$log" >&2
  done
  exit 1
}

marker=$work/paused
OSTRILON_DEBUG_PAUSE_DRAFT_SAVE=$marker "$game" "${run[@]}" --dump "$work/run1.json" >"$work/run1.log" 2>&1 &
pid=$!
for _ in $(seq 900); do
  [[ -f $marker ]] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [[ ! -f $marker ]]; then
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" || true
  fail "run 1 never reached the pause in the middle of the save"
fi
kill -9 "$pid"
status=0
wait "$pid" || status=$?
((status == 137)) || fail "run 1 ended with $status, not by the kill"

[[ "$(cat "$levels/Bridge.bin"; echo x)" == "${old}x" ]] || fail "the draft is not the old text after the kill"
shopt -s nullglob dotglob
pending=("$levels"/.Bridge.bin.tmp.*)
((${#pending[@]} == 1)) || fail "expected one temporary file of the killed save, found ${#pending[@]}"
new=$(cat "${pending[0]}"; echo x)
[[ $new != "${old}x" ]] || fail "the killed save was writing the old text"

"$game" "${run[@]}" --dump "$work/run2.json" >"$work/run2.log" 2>&1 || fail "run 2 failed"
[[ "$(cat "$levels/Bridge.bin"; echo x)" == "$new" ]] || fail "the draft is not the new text after run 2"
python3 - "$work/run2.json" <<'PY' || fail "run 2's dump does not list exactly the draft Bridge"
import json, sys
dump = json.load(open(sys.argv[1]))["saved"]
assert dump["drafts"] == [{"name": "Bridge", "passable": False}], dump["drafts"]
PY
pending=("$levels"/.Bridge.bin.tmp.*)
((${#pending[@]} == 0)) || fail "run 2 left ${#pending[@]} temporary files of the killed save: ${pending[*]}"
echo "the killed save left the old draft whole; the next save wrote the new one whole"
