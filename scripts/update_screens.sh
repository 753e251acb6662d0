#!/usr/bin/env bash
# Regenerates the reference screenshots of tests/screens on purpose: renders every screen of the dev build
# and replaces tests/screens/reference/<name>.png (each still has to pass the one-colour check). Look at
# every picture before committing it.
#   scripts/update_screens.sh            all screens
#   scripts/update_screens.sh home       the screens whose name matches
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset dev -j"${OSTRILON_JOBS:-3}" --target ostrilon screen_compare
OSTRILON_UPDATE_SCREENS=1 SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen \
  ctest --preset dev -L screens -R "screen_${1:-}" --output-on-failure
git status --short tests/screens/reference
