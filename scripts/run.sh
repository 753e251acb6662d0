#!/usr/bin/env bash
# Sets up everything, builds the "release" preset and starts the game.
# The game has no window yet: this runs the headless demo scene and says so.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
cd "$root"

"$here/setup.sh" release ostrilon

echo "[run] no window yet: running the headless demo scene"
exec build/release/game/app/ostrilon --headless "$@"
