#!/usr/bin/env bash
# Runs clang-tidy with the root .clang-tidy over the translation units of engine/, formats/, game/,
# tools/, server/ and tests/ (and the headers they include), in parallel; fails on any finding. Needs a configured build tree
# for its compile commands (build/dev unless OSTRILON_TIDY_BUILD). The whole set takes about 33 CPU
# minutes, so CI checks what changed.
#   scripts/check_tidy.sh             the sources changed since the merge base with main (a header counts
#                                     through the sources beside it and those that include it)
#   scripts/check_tidy.sh --all       every translation unit
#   scripts/check_tidy.sh FILE...     these sources
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=${OSTRILON_TIDY_BUILD:-build/dev}
jobs=${OSTRILON_JOBS:-$(nproc)}
if [[ ! -f $build/compile_commands.json ]]; then
  echo "[tidy] no $build/compile_commands.json: configure first (scripts/setup.sh dev)" >&2
  exit 1
fi

# The translation units the build knows, as paths relative to the source root.
mapfile -t units < <(python3 - "$build/compile_commands.json" "$root" <<'PY'
import json, os, sys
root = os.path.realpath(sys.argv[2])
for entry in json.load(open(sys.argv[1])):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    rel = os.path.relpath(path, root)
    # The include-root probes are sources that must not compile (the build expects each to fail).
    if rel.startswith("tests/engine/include_roots/"):
        continue
    if rel.split("/")[0] in ("engine", "formats", "game", "tools", "server", "tests") and not rel.startswith(".."):
        print(rel)
PY
)

declare -A known=()
for unit in "${units[@]}"; do known[$unit]=1; done

pick_changed() {
  local base
  base=$(git merge-base HEAD main 2>/dev/null || true)
  # On main itself (or without it) the last commit's changes are checked.
  if [[ -z $base || $base == "$(git rev-parse HEAD)" ]]; then base=HEAD~1; fi
  local -A chosen=()
  while IFS= read -r file; do
    [[ -f $file ]] || continue
    case $file in
      *.cpp) [[ -n ${known[$file]:-} ]] && chosen[$file]=1 ;;
      *.h)
        local stem=${file%.h}
        [[ -n ${known[$stem.cpp]:-} ]] && chosen[$stem.cpp]=1
        # One including source is enough to check the header itself.
        local user
        user=$(git grep -l --fixed-strings "#include \"$file\"" -- '*.cpp' | while read -r f; do
          [[ -n ${known[$f]:-} ]] && { echo "$f"; break; }; done || true)
        [[ -n $user ]] && chosen[$user]=1
        ;;
    esac
  done < <(git diff --name-only "$base" -- '*.cpp' '*.h'; git ls-files --others --exclude-standard -- '*.cpp' '*.h')
  printf '%s\n' "${!chosen[@]}"
}

if [[ ${1:-} == --all ]]; then
  files=("${units[@]}")
elif (($#)); then
  files=("$@")
else
  mapfile -t files < <(pick_changed | sort)
fi
if ((${#files[@]} == 0)); then
  echo "[tidy] nothing to check"
  exit 0
fi

out=$(mktemp)
trap 'rm -f "$out"' EXIT
echo "[tidy] ${#files[@]} translation units, $jobs at a time"
# GCC-only warning flags in the compile commands mean nothing to clang. Boost 1.74's Asio enables its
# coroutines (awaitable, co_spawn, use_awaitable) under clang only with <experimental/coroutine>, which
# libstdc++ lacks; clang 14 supports the standard <coroutine> the GCC build uses, so it is switched on.
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$jobs" clang-tidy -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option \
    --extra-arg=-DBOOST_ASIO_HAS_CO_AWAIT=1 >"$out" 2>/dev/null || true
# A header's finding is reported once per translation unit that includes it: show each once.
findings=$(grep -E '^[^ ].*:[0-9]+:[0-9]+: (warning|error): ' "$out" |
  sed -E "s|^.*/include-roots/[^/]+/||; s|^$root/||" | sort -u || true)
if [[ -n $findings ]]; then
  echo "$findings"
  echo "[tidy] $(echo "$findings" | wc -l) findings" >&2
  exit 1
fi
echo "[tidy] clean"
