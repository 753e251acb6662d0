#!/usr/bin/env bash
# The windowed game on a real X server (Xvfb, with the openbox window manager for the placement case):
#   window_destroyed  the window is destroyed from outside (as a session ending does): the run ends with
#                     exit code 0, shuts down cleanly and its saved data opens again
#   placement_kept    a window moved by the player opens at exactly the same inner position next time
#   desktop_session.sh GAME WORK CASE
set -euo pipefail
game=$1 work=$2 case=$3
rm -rf "$work"
mkdir -p "$work/data"
for tool in Xvfb xdotool openbox; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed (scripts/packages.txt)"; exit 77; }
done

fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.log "$work/data/ostrilon.log"; do
    [[ -f $log ]] && { echo "--- $log" >&2; tail -40 "$log" >&2; }
  done
  exit 1
}

# A display number of its own: Xvfb picks a free one and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
pids=("$xvfb")
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start"
export DISPLAY=:$(head -1 "$work/display") SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# Each run is the one instance of its data folder; the runtime folder keeps its socket apart from a player's.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
LSAN_OPTIONS=suppressions=$(dirname "$0")/x11_lsan.supp:${LSAN_OPTIONS:-}
export LSAN_OPTIONS
args=(--data-dir "$work/data" --server http://127.0.0.1:9/ --now 2026-12-23T12:00:00Z)

# Starts the game (log $1.log) and waits for its window; sets game_pid and window.
start_game() {
  "$game" "${args[@]}" >"$work/$1.log" 2>&1 &
  game_pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Ostrilon$' | head -1) ||
    fail "$1: no window appeared"
}
# Destroys the window from outside and expects a clean exit 0.
destroy_and_expect_exit() {
  xdotool windowclose "$window"
  local code=0
  timeout 60 tail --pid="$game_pid" -f /dev/null || fail "$1: the game did not end after its window was destroyed"
  wait "$game_pid" || code=$?
  [[ $code == 0 ]] || fail "$1: exit code $code after the window was destroyed"
}
# The window's inner top-left corner on the screen.
inner_position() {
  xdotool getwindowgeometry "$window" | sed -n 's/^ *Position: \([0-9-]*,[0-9-]*\).*/\1/p'
}

case $case in
  window_destroyed)
    start_game run1
    sleep 2  # a few frames of play
    destroy_and_expect_exit run1
    grep -q "the window was destroyed from outside" "$work/data/ostrilon.log" || fail "the loss was not noticed"
    grep -q "stopped after" "$work/data/ostrilon.log" || fail "no orderly stop"
    # The saved data is whole: the next run opens it (nothing moved aside) and keeps the window's size.
    "$game" --headless "${args[@]}" --frames 30 --dump "$work/dump.json" >"$work/run2.log" 2>&1 ||
      fail "the next run failed"
    ! grep -q "aside" "$work/data/ostrilon.log" || fail "a store was found broken"
    ;;
  placement_kept)
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    sleep 1
    start_game run1
    xdotool windowmove --sync "$window" 203 157 || true
    sleep 3  # the game keeps the new place on its next frames
    before=$(inner_position)
    destroy_and_expect_exit run1
    for run in run2 run3; do
      start_game $run
      # The window settles at its kept place within its first frames, which a busy machine may slow.
      after=
      for _ in $(seq 60); do
        after=$(inner_position)
        [[ $after == "$before" ]] && break
        sleep 0.5
      done
      [[ $after == "$before" ]] || fail "$run: the window opened at $after instead of $before"
      sleep 2  # stays there
      after=$(inner_position)
      [[ $after == "$before" ]] || fail "$run: the window moved on to $after from $before"
      destroy_and_expect_exit $run
    done
    ;;
  *) fail "unknown case $case" ;;
esac
echo "PASS: $case"
