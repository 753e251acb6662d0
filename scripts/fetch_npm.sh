#!/usr/bin/env bash
# Fetches one pinned npm package into the user's cache, checked against the registry's sha512 integrity,
# for the data packages the build uses (scripts/fetch_art.sh, scripts/fetch_words.sh). Quick and silent
# when the cache already holds it.
#   scripts/fetch_npm.sh TAG PACKAGE VERSION INTEGRITY FOLDER PATTERN [--print] [--require FILE]...
# TAG names the caller in messages; FOLDER is the cache folder's name; PATTERN (such as '*.svg') counts
# the files a complete cache holds; each --require FILE must be in the package; --print prints the folder.
set -euo pipefail

tag=$1 package=$2 version=$3 integrity=$4 folder=$5 pattern=$6
shift 6
print=false
required=()
while (($#)); do
  case $1 in
    --print) print=true ;;
    --require) required+=("$2"); shift ;;
    *) echo "[$tag] error: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
caller="scripts/$tag.sh"

cache_root="${XDG_CACHE_HOME:-${HOME:?HOME is not set}/.cache}/ostrilon"
target="$cache_root/$folder"
stamp="$target/.integrity"

fail() {
  echo "[$tag] error: $*" >&2
  exit 1
}

# The stamp holds the integrity and the number of files unpacked, so a cache with files gone is fetched
# again rather than trusted.
file_count() { find "$1" -maxdepth 1 -name "$pattern" | wc -l; }
cache_complete() {
  [[ -f $stamp ]] || return 1
  local kept
  mapfile -t kept <"$stamp"
  [[ ${kept[0]:-} == "$integrity" && ${kept[1]:-} == "$(file_count "$target")" ]]
}
if cache_complete; then
  $print && echo "$target"
  exit 0
fi
[[ -e $target ]] && echo "[$tag] the cache in $target is incomplete: fetching again" >&2

if ! command -v npm >/dev/null 2>&1; then
  echo "[$tag] npm is missing: installing the Debian package npm" >&2
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update >/dev/null
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends npm >/dev/null ||
    fail "could not install npm (apt-get install npm)"
fi

mkdir -p "$cache_root"
work=$(mktemp -d "$cache_root/.fetch.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "[$tag] fetching $package@$version" >&2
if ! (cd "$work" && npm pack "$package@$version" --silent >pack.log 2>&1); then
  tail -5 "$work/pack.log" >&2 || true
  fail "npm pack $package@$version failed (no network?). Connect and run $caller again."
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
    "Run $caller again; if it persists, clear the npm cache (npm cache clean --force)."
fi

mkdir "$work/unpacked"
tar -xzf "$tarball" -C "$work/unpacked" --no-same-owner --no-same-permissions ||
  fail "cannot unpack $tarball"
for file in "${required[@]}"; do
  [[ -f $work/unpacked/package/$file ]] || fail "$package@$version does not hold $file"
done

# Swap in the complete folder at once, so an interrupted fetch never leaves a half-filled cache behind.
printf '%s\n%s\n' "$integrity" "$(file_count "$work/unpacked/package")" >"$work/unpacked/package/.integrity"
rm -rf "$target" 2>/dev/null || true
if ! mv -T "$work/unpacked/package" "$target" 2>/dev/null; then
  # Another fetch running at the same time got there first; its folder is as good as ours.
  cache_complete || fail "cannot move the package into $target"
fi
echo "[$tag] $package@$version is in $target" >&2
$print && echo "$target"
exit 0
