#!/usr/bin/env bash
# Sets up everything, builds the "dev" preset (ASan+UBSan, warnings as errors), checks the formatting and
# the clang-tidy checks (the sources changed since main; OSTRILON_TIDY_ALL=1 for all of them), runs the
# whole test suite, then the unit suites of the "release" preset (optimised, with NDEBUG), then a short
# smoke run of every fuzz target.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
cd "$root"

"$here/setup.sh" dev
"$here/check_format.sh"
if [[ -n ${OSTRILON_TIDY_ALL:-} ]]; then "$here/check_tidy.sh" --all; else "$here/check_tidy.sh"; fi

# The server suite runs against PostgreSQL too: start a throw-away cluster unless one is given.
if [[ -z ${OSTRILON_TEST_PG_URL:-} && -x "$here/pg_cluster.sh" ]]; then
  pg_dir=$(mktemp -d /tmp/ostrilon-pg.XXXXXX)
  trap '"$here/pg_cluster.sh" stop "$pg_dir" || true' EXIT
  OSTRILON_TEST_PG_URL=$("$here/pg_cluster.sh" start "$pg_dir")
  export OSTRILON_TEST_PG_URL
fi

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
ctest --preset dev -j "${OSTRILON_JOBS:-$(nproc)}"

# The optimised build meets what the sanitised debug build does not (NDEBUG, reused memory, other timing).
# Only the unit suites run there: the playtests, riddle sweeps and screens stay in the dev run above.
release_labels='engine|formats|game|tools'
"$here/setup.sh" release engine_core_tests engine_input_tests engine_render_tests engine_text_tests \
  engine_physics2d_tests engine_physics3d_tests engine_physics_tests engine_picking_tests engine_ui_tests \
  engine_anim_tests engine_audio_tests engine_net_tests \
  formats_tests game_tests tools_tests ostrilon
ctest --preset release -L "$release_labels" -LE 'playtest|riddle|screens' -j "${OSTRILON_JOBS:-$(nproc)}"

"$here/fuzz_smoke.sh" "${OSTRILON_FUZZ_SECONDS:-5}"
