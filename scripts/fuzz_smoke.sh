#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a few seconds on its seed corpus.
#   scripts/fuzz_smoke.sh [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
seconds=${1:-5}
cd "$root"

cmake --preset fuzz >/dev/null
# Build just the fuzz targets (and what they link), not the whole tree a second time.
mapfile -t names < <(cmake --build build/fuzz --target help | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\):.*/\1/p')
if ((${#names[@]} == 0)); then
  echo "[fuzz] no fuzz targets are defined" >&2
  exit 1
fi
cmake --build --preset fuzz -j "${OSTRILON_JOBS:-$(nproc)}" --target "${names[@]}"

shopt -s nullglob
targets=(build/fuzz/tests/fuzz/fuzz_*)
if ((${#targets[@]} == 0)); then
  echo "[fuzz] no fuzz targets were built" >&2
  exit 1
fi
# UndefinedBehaviorSanitizer only reports by default: make it stop the run so its findings fail CI.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
for target in "${targets[@]}"; do
  [[ -x $target ]] || continue
  name=$(basename "$target")
  seeds="tests/fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  [[ -d $seeds ]] && cp -r "$seeds"/. "$work"/
  # The target's dictionary (tests/fuzz/dict), with the JSON syntax when it asks for it.
  dict=()
  if [[ -f tests/fuzz/dict/${name#fuzz_}.dict ]]; then
    if grep -qx '# with json.dict' "tests/fuzz/dict/${name#fuzz_}.dict"; then
      cat tests/fuzz/dict/json.dict "tests/fuzz/dict/${name#fuzz_}.dict" >"$work.dict"
    else
      cp "tests/fuzz/dict/${name#fuzz_}.dict" "$work.dict"
    fi
    dict=(-dict="$work.dict")
  fi
  echo "[fuzz] $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -print_final_stats=0 -artifact_prefix="$work." "${dict[@]}" "$work" 2>"$work.log" ||
    { tail -50 "$work.log"; echo "[fuzz] $name found a failure" >&2; exit 1; }
  rm -rf "$work" "$work.log" "$work.dict"
done
echo "[fuzz] ${#targets[@]} targets ran clean"
