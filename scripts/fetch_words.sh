#!/usr/bin/env bash
# Fetches the word lists of names that may not be shown (npm package naughty-words, pinned) into the
# user's cache, checked against the registry's sha512 integrity. Quick and silent when the cache
# already holds them.
#   scripts/fetch_words.sh            fetch when missing, then print nothing but errors
#   scripts/fetch_words.sh --print    also print the folder that holds the lists (LANG.json)
# The build makes the word list from that folder; OSTRILON_WORDS_DIR overrides it there.
set -euo pipefail

package="naughty-words"
version="1.2.0"
integrity="sha512-0iadX6fN+3NsfvIRtWmmpEX9VsoIQ6n9FwyIxmew9w5yzFNqMgs/Ky0eAC/z5xXSHtqlVoByiovdROikwH9SXQ=="

cache_root="${XDG_CACHE_HOME:-${HOME:?HOME is not set}/.cache}/ostrilon"
target="$cache_root/naughty-words-$version"
stamp="$target/.integrity"

fail() {
  echo "[fetch_words] error: $*" >&2
  exit 1
}

print=false
[[ ${1:-} == --print ]] && print=true

# The stamp holds the integrity and the number of lists unpacked, so a cache with files gone is fetched
# again rather than trusted.
json_count() { find "$1" -maxdepth 1 -name '*.json' | wc -l; }
cache_complete() {
  [[ -f $stamp ]] || return 1
  local kept
  mapfile -t kept <"$stamp"
  [[ ${kept[0]:-} == "$integrity" && ${kept[1]:-} == "$(json_count "$target")" ]]
}
if cache_complete; then
  $print && echo "$target"
  exit 0
fi
[[ -e $target ]] && echo "[fetch_words] the cache in $target is incomplete: fetching again" >&2

if ! command -v npm >/dev/null 2>&1; then
  echo "[fetch_words] npm is missing: installing the Debian package npm" >&2
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update >/dev/null
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends npm >/dev/null ||
    fail "could not install npm (apt-get install npm)"
fi

mkdir -p "$cache_root"
work=$(mktemp -d "$cache_root/.fetch.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "[fetch_words] fetching $package@$version" >&2
if ! (cd "$work" && npm pack "$package@$version" --silent >pack.log 2>&1); then
  tail -5 "$work/pack.log" >&2 || true
  fail "npm pack $package@$version failed (no network?). Connect and run scripts/fetch_words.sh again."
fi
shopt -s nullglob
tarballs=("$work"/*.tgz)
((${#tarballs[@]} == 1)) || fail "npm pack $package@$version produced no tarball"
tarball=${tarballs[0]}

# node comes with npm, so the check needs nothing else installed.
actual="sha512-$(node -e 'const fs = require("fs"), crypto = require("crypto");
  process.stdout.write(crypto.createHash("sha512").update(fs.readFileSync(process.argv[1])).digest("base64"));' \
  "$tarball")" || fail "cannot compute the integrity of $tarball"
if [[ $actual != "$integrity" ]]; then
  fail "the download of $package@$version is corrupt: integrity $actual, expected $integrity." \
    "Run scripts/fetch_words.sh again; if it persists, clear the npm cache (npm cache clean --force)."
fi

mkdir "$work/unpacked"
tar -xzf "$tarball" -C "$work/unpacked" --no-same-owner --no-same-permissions ||
  fail "cannot unpack $tarball"
for lang in en ar es zh; do
  [[ -f $work/unpacked/package/$lang.json ]] || fail "$package@$version does not hold the list $lang.json"
done

# Swap in the complete folder at once, so an interrupted fetch never leaves a half-filled cache behind.
printf '%s\n%s\n' "$integrity" "$(json_count "$work/unpacked/package")" >"$work/unpacked/package/.integrity"
rm -rf "$target" 2>/dev/null || true
if ! mv -T "$work/unpacked/package" "$target" 2>/dev/null; then
  # Another fetch running at the same time got there first; its folder is as good as ours.
  cache_complete || fail "cannot move the lists into $target"
fi
echo "[fetch_words] $package@$version is in $target" >&2
$print && echo "$target"
exit 0
