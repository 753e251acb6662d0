#!/bin/sh
# Runs one screen test: the game (windowed, offscreen GL) plays SCRIPT in a fresh data folder seeded from
# DATA, saves its last frame, and the frame must match REFERENCE within the tolerance. Exit 77 (skipped)
# when the machine has no GL context.
# Usage: run_screen.sh GAME COMPARE SCRIPT DATA REFERENCE OUT FIRST_ROW LAST_ROW
set -u
game=$1 compare=$2 script=$3 data=$4 reference=$5 out=$6 first=$7 last=$8
dir=$(dirname "$out")/$(basename "$out" .png).data
rm -rf "$dir" "$out"
mkdir -p "$dir"
[ -d "$data" ] && cp -R "$data"/. "$dir"/
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen "$game" --data-dir "$dir" --server http://127.0.0.1:9/ \
    --now 2026-12-23T12:00:00Z --script "$script" --screenshot "$out" --max-seconds 60 > "$dir/run.log" 2>&1
code=$?
if [ $code -ne 0 ]; then
    tail -20 "$dir/run.log"
    exit $code
fi
exec "$compare" "$out" "$reference" "$first" "$last"
