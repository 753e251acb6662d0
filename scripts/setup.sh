#!/usr/bin/env bash
# Installs the Debian packages in scripts/packages.txt that are missing, fetches the art sources
# (scripts/fetch_art.sh), then configures and builds a preset.
#   scripts/setup.sh [PRESET] [CMAKE TARGET...]   (PRESET defaults to "release")
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
preset=${1:-release}
shift || true

mapfile -t wanted < <(sed 's/#.*//; s/[[:space:]]//g' "$here/packages.txt" | grep -v '^$')
missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$pkg")
done

if ((${#missing[@]})); then
  echo "[setup] installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
else
  echo "[setup] all packages present"
fi

# The Twemoji pictures the art atlases are made from: fetched once into the user's cache, checked.
"$here/fetch_art.sh"
# The word lists the name filter is made from (naughty-words): likewise.
"$here/fetch_words.sh"

jobs=${OSTRILON_JOBS:-$(nproc)}
cd "$root"
cmake --preset "$preset" >/dev/null
if (($#)); then
  cmake --build --preset "$preset" -j "$jobs" --target "$@"
else
  cmake --build --preset "$preset" -j "$jobs"
fi
