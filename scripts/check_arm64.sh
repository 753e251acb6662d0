#!/usr/bin/env bash
# Cross-builds engine/, formats/ and game/ with their unit tests for arm64 and runs them under qemu-user,
# with three playtests (a riddle and two draw levels with their golden hashes).
#   scripts/check_arm64.sh            build what is missing, then run everything
# The arm64 libraries come from Debian's arm64 packages, downloaded through a private apt state (its own
# lists and an empty status file) and unpacked with dpkg-deb into a sysroot under the cache, so nothing of
# the machine's own package set changes. Needs crossbuild-essential-arm64 and qemu-user (scripts/packages.txt).
# OSTRILON_JOBS sets the build's parallelism; OSTRILON_ARM64_CACHE the cache (default ~/.cache/ostrilon/arm64).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
cache=${OSTRILON_ARM64_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ostrilon/arm64}
sysroot=$cache/sysroot
build=$root/build/arm64
jobs=${OSTRILON_JOBS:-$(nproc)}
start=$SECONDS

say() { echo "[arm64] $*"; }

for tool in aarch64-linux-gnu-g++ qemu-aarch64 dpkg-deb apt-get; do
  if ! command -v "$tool" >/dev/null; then
    say "missing $tool: install crossbuild-essential-arm64 and qemu-user (scripts/setup.sh does)" >&2
    exit 2
  fi
done

# The arm64 -dev packages the engine, formats, game and their tests link, plus what the top-level
# configure looks for (the server's libraries are found, never built). The toolchain's own C and C++
# libraries are unpacked too, so the sysroot is complete on its own.
packages=(libc6-dev libstdc++-12-dev libgcc-12-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev libbox2d-dev libbullet-dev nlohmann-json3-dev
  libcurl4-openssl-dev libfreetype-dev libharfbuzz-dev libfribidi-dev libstb-dev libturbojpeg0-dev
  libssl-dev libsqlite3-dev libicu-dev libgtest-dev libgmock-dev
  libboost-dev libpq-dev libsodium-dev libutf8proc-dev)
stamp="${packages[*]}"

make_sysroot() {
  local apt=$cache/apt
  rm -rf "$apt" "$sysroot.new"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$sysroot.new"
  : >"$apt/status"
  # The machine's sources and settings, but arm64 only and with a state of its own: the download
  # sees no installed package, so it brings the whole closure, and the machine's dpkg never hears of it.
  cat >"$apt/apt.conf" <<EOF
APT::Architecture "arm64";
APT::Architectures { "arm64"; };
APT::Install-Recommends "false";
APT::Sandbox::User "root";
Dir::State::Lists "$apt/lists";
Dir::State::status "$apt/status";
Dir::Cache "$apt/cache";
EOF
  say "downloading ${#packages[@]} arm64 packages and their dependencies"
  APT_CONFIG=$apt/apt.conf apt-get -qq update
  APT_CONFIG=$apt/apt.conf apt-get -qq -y install --download-only "${packages[@]}" >/dev/null
  local deb
  for deb in "$apt"/cache/archives/*.deb; do dpkg-deb -x "$deb" "$sysroot.new"; done
  # Absolute links (libm.so -> /lib/...) would point into the build machine: make them sysroot-relative.
  local link target
  while IFS= read -r link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot.new$target")" "$link"
  done < <(find "$sysroot.new" -type l -lname '/*')
  echo "$stamp" >"$sysroot.new/.ostrilon-packages"
  rm -rf "$sysroot" "$apt/cache"
  mv "$sysroot.new" "$sysroot"
}

# One sysroot per cache: a second run waits here while the first one makes it.
mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9
if [[ ! -f $sysroot/.ostrilon-packages || $(cat "$sysroot/.ostrilon-packages") != "$stamp" ]]; then
  make_sysroot
fi
flock -u 9
say "sysroot ready ($((SECONDS - start)) s)"

mkdir -p "$build"
# pkg-config reads the sysroot's .pc files and prefixes their paths with it (also for re-configures).
export PKG_CONFIG_SYSROOT_DIR=$sysroot
export PKG_CONFIG_LIBDIR=$sysroot/usr/lib/aarch64-linux-gnu/pkgconfig:$sysroot/usr/share/pkgconfig
# Headless: the same sources as the desktop build, no sanitizers (qemu-user and ASan's shadow memory do not
# mix well), -O2 like a phone build but with the debug builds' checks and test hooks (no NDEBUG),
# benchmarks not built. Warnings are counted, not errors: the dev preset
# holds the line on them, and GCC 12's optimiser raises false -Wrestrict alarms in libstdc++ on arm64.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/arm64-linux-gnu.cmake" \
  -DOSTRILON_ARM64_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O2 -DOSTRILON_WERROR=OFF \
  -DOSTRILON_SANITIZE=OFF -DOSTRILON_BUILD_BENCH=OFF >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }

mapfile -t unit_tests < <(cmake --build "$build" --target help | sed -n 's/^\(\(engine_[a-z0-9]*\|formats\|game\)_tests\):.*/\1/p')
say "building ostrilon and ${unit_tests[*]} with -j$jobs"
cmake --build "$build" -j "$jobs" --target ostrilon "${unit_tests[@]}" >"$build/build.log" 2>&1 ||
  { tail -n 60 "$build/build.log"; exit 1; }
say "built ($((SECONDS - start)) s, $(grep -c 'warning:' "$build/build.log" || true) compiler warnings in $build/build.log)"

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
failed=()
# The unit tests one process each, as on the desktop: CTest runs them (and lists them) through qemu-user,
# the toolchain's emulator. Tests that start the game binary themselves are left to the playtests below.
if ctest --test-dir "$build" -L '^(engine|formats|game)$' -E '^(command_line_|draft_save_killed|desktop_session_)' \
  -j "$jobs" --timeout 600 --output-on-failure >"$build/unit-tests.log" 2>&1; then
  say "unit tests: $(grep -E 'tests passed' "$build/unit-tests.log")"
else
  say "unit tests FAILED:"; sed -n '/tests passed/,$p' "$build/unit-tests.log"
  failed+=(unit-tests)
fi
# Counts for the closing line: CTest's "N% tests passed, F tests failed out of T".
unit_total=$(sed -n 's/.* tests failed out of \([0-9]*\).*/\1/p' "$build/unit-tests.log" | tail -n 1)
unit_failed=$(sed -n 's/.*, \([0-9]*\) tests failed out of.*/\1/p' "$build/unit-tests.log" | tail -n 1)
passed=$((${unit_total:-0} - ${unit_failed:-0}))
failures=${unit_failed:-0}
if [[ -z $unit_total ]]; then failures=$((failures + 1)); fi  # CTest never got to its summary
say "unit tests run ($((SECONDS - start)) s)"

# The playtests through the same runner as the desktop suite, with the game started under qemu-user.
game=$build/ostrilon-arm64
printf '#!/bin/sh\nexec qemu-aarch64 -L "%s" "%s" "$@"\n' "$sysroot" "$build/game/app/ostrilon" >"$game"
chmod +x "$game"
playtest() {  # playtest NAME SCRIPT [LEVEL]
  if cmake -DGAME="$game" -DSCRIPT="$2" -DLEVEL="${3:-}" -DDATA_DIR="$build/playtests/$1" \
    -DDUMP="$build/playtests/$1.dump.json" -DEXPECT_CODE=0 -DEXPECT_LABELS=end \
    -P "$root/tests/playtests/run_playtest.cmake" >"$build/playtest_$1.log" 2>&1; then
    say "playtest $1 passed"
    passed=$((passed + 1))
  else
    failures=$((failures + 1))
    say "playtest $1 FAILED"; grep -E 'expected|Error|error' "$build/playtest_$1.log" | head -n 20
    failed+=("playtest_$1")
  fi
}
# A draw playtest must meet every line of its .expect file but the golden hash, which is compared and
# reported: it hashes the float bits of the bodies' final placements, and those drift between processors
# (docs/android.md says by how much).
cat >"$build/dump_hash.cmake" <<'EOF'
file(READ ${DUMP} dump)
string(JSON hash ERROR_VARIABLE missing GET "${dump}" result draw hash)
message("${hash}")
EOF
draw_playtest() {  # draw_playtest NAME
  local source=$root/tests/playtests work=$build/playtests-src golden got
  mkdir -p "$work"
  cp "$source/$1.json" "$work/"
  if [[ -d $source/$1.data ]]; then cp -r "$source/$1.data" "$work/"; fi
  grep -v '^result draw hash = ' "$source/$1.expect" >"$work/$1.expect"
  golden=$(sed -n 's/^result draw hash = //p' "$source/$1.expect")
  playtest "$1" "$work/$1.json"
  got=$(cmake -DDUMP="$build/playtests/$1.dump.json" -P "$build/dump_hash.cmake" 2>&1 || true)
  if [[ $got == "$golden" ]]; then
    say "$1: the golden hash $golden holds on arm64"
  else
    say "$1: the golden hash differs on arm64: $got here, $golden on x86-64"
  fi
}
playtest Tricky_1 "$root/tests/playtests/levels/Tricky_1.json" Tricky_1
draw_playtest draw_10_roof
draw_playtest draw_11_table

say "done in $((SECONDS - start)) s"
echo "arm64: $passed passed, $failures failed"
if ((${#failed[@]})); then
  say "failed: ${failed[*]}"
  exit 1
fi
