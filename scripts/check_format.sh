#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format (the root .clang-format) would write.
#   scripts/check_format.sh            every tracked .cpp and .h file
#   scripts/check_format.sh FILE...    only these
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
if (($#)); then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp')
fi
((${#files[@]})) || exit 0
if ! printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format --dry-run --Werror; then
  echo "[format] files differ from clang-format; run: clang-format -i FILE" >&2
  exit 1
fi
echo "[format] ${#files[@]} files formatted"
