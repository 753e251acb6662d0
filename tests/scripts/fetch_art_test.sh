#!/usr/bin/env bash
# Tests of scripts/fetch_art.sh with a stand-in npm: an offline fetch and a corrupt download fail clearly and
# leave no cache behind; a complete cache is used without asking npm; a cache with pictures gone is fetched
# again.
set -uo pipefail
script="$1/scripts/fetch_art.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

fake_npm() {  # $1: the body of the stand-in npm
  printf '#!/usr/bin/env bash\n%s\n' "$1" >"$work/bin/npm"
  chmod +x "$work/bin/npm"
}
run() {  # runs the script with the stand-in npm and a cache of its own; output in $work/out
  XDG_CACHE_HOME="$work/cache" PATH="$work/bin:$PATH" "$script" "$@" >"$work/out" 2>&1
}
cached="$work/cache/ostrilon/twemoji-svg-15.0.0"

fake_npm 'echo "npm ERR! network request failed" >&2; exit 1'
run && fail "an offline fetch succeeded"
grep -q "failed (no network?)" "$work/out" || fail "an offline fetch does not say so: $(cat "$work/out")"
grep -q "run scripts/fetch_art.sh again" "$work/out" || fail "an offline fetch does not say what to run"
[[ -e $cached ]] && fail "an offline fetch left a cache folder"

fake_npm 'echo garbage | gzip >twemoji-svg-15.0.0.tgz; echo twemoji-svg-15.0.0.tgz'
run && fail "a corrupt download was accepted"
grep -q "is corrupt" "$work/out" || fail "a corrupt download is not named: $(cat "$work/out")"
[[ -e $cached ]] && fail "a corrupt download left a cache folder"
[[ -z $(find "$work/cache/ostrilon" -mindepth 1 -maxdepth 1 2>/dev/null) ]] || fail "a failed fetch left files"

# A complete cache: the pinned integrity and the number of pictures in the stamp.
integrity=$(sed -n 's/^integrity="\(.*\)"$/\1/p' "$script")
mkdir -p "$cached"
touch "$cached/1f34e.svg" "$cached/1f34f.svg"
printf '%s\n2\n' "$integrity" >"$cached/.integrity"
fake_npm 'echo "npm was asked" >&2; exit 1'
run --print || fail "a complete cache was not used: $(cat "$work/out")"
[[ $(cat "$work/out") == "$cached" ]] || fail "--print does not print the folder alone: $(cat "$work/out")"

rm "$cached/1f34f.svg"
run && fail "a cache with a picture gone was trusted"
grep -q "incomplete" "$work/out" || fail "a cache with a picture gone is not called incomplete"
grep -q "npm was asked" "$work/out" || fail "a cache with a picture gone was not fetched again"

((failures == 0)) && echo "fetch_art: all cases passed"
exit $((failures > 0))
