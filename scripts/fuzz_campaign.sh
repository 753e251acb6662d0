#!/usr/bin/env bash
# Builds the libFuzzer targets and runs a campaign: each target for MINUTES, in parallel (one per core).
#   scripts/fuzz_campaign.sh [--jobs N] [--update-seeds] MINUTES [TARGET...]
#
# TARGET is a fuzz target's name with or without "fuzz_" (scene_loader, fuzz_scene_loader); all targets
# when none is given. Each target's grown corpus is kept under the cache folder and starts from the seeds
# in tests/fuzz/corpus/<name>; a crash, leak, time-out or out-of-memory input is written as an artifact
# named after its target. Prints executions, coverage and the result of every target; exits 1 when any
# target found something, 2 for a bad command line or a failed build.
#
#   --jobs N         run at most N targets at once (default and upper bound: nproc)
#   --update-seeds   after a clean campaign, replace tests/fuzz/corpus/<name>/learned by the minimised
#                    part of the grown corpus that the hand-written seeds beside it do not cover
#
# Environment: OSTRILON_FUZZ_CACHE (default ${XDG_CACHE_HOME:-~/.cache}/ostrilon-fuzz) holds corpus/<name>,
# artifacts/ and logs/; OSTRILON_FUZZ_ARTIFACTS overrides the artifacts folder; OSTRILON_JOBS limits the
# build's parallelism.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
cd "$root"

usage() {
  sed -n '2,20p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

cores=$(nproc)
jobs=$cores
update_seeds=0
while (($#)); do
  case $1 in
    --jobs) [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || usage; jobs=$2; shift 2 ;;
    --update-seeds) update_seeds=1; shift ;;
    -h | --help) usage ;;
    --*) echo "[campaign] unknown option $1" >&2; usage ;;
    *) break ;;
  esac
done
(($# >= 1)) || usage
minutes=$1
shift
if ! [[ $minutes =~ ^([0-9]+([.][0-9]+)?|[.][0-9]+)$ ]] || [[ $minutes =~ ^[0.]+$ ]]; then
  echo "[campaign] MINUTES must be a positive number, not \"$minutes\"" >&2
  exit 2
fi
seconds=$(awk -v m="$minutes" 'BEGIN { s = int(m * 60 + 0.5); print (s < 1 ? 1 : s) }')
((jobs > cores)) && jobs=$cores

cache=${OSTRILON_FUZZ_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ostrilon-fuzz}
artifacts=${OSTRILON_FUZZ_ARTIFACTS:-$cache/artifacts}
logs=$cache/logs
mkdir -p "$cache/corpus" "$artifacts" "$logs" "$cache/dict"

# The targets: every fuzz_* target of the build, or those named on the command line.
cmake --preset fuzz >/dev/null
mapfile -t all < <(cmake --build build/fuzz --target help | sed -n 's/^fuzz_\([A-Za-z0-9_]*\):.*/\1/p' | sort)
if ((${#all[@]} == 0)); then
  echo "[campaign] no fuzz targets are defined" >&2
  exit 2
fi
names=()
if (($#)); then
  for wanted in "$@"; do
    wanted=${wanted#fuzz_}
    if ! printf '%s\n' "${all[@]}" | grep -qx -- "$wanted"; then
      echo "[campaign] no fuzz target \"$wanted\"; there are: ${all[*]}" >&2
      exit 2
    fi
    names+=("$wanted")
  done
else
  names=("${all[@]}")
fi
build_targets=("${names[@]/#/fuzz_}")
if ! cmake --build --preset fuzz -j "${OSTRILON_JOBS:-$cores}" --target "${build_targets[@]}"; then
  echo "[campaign] the build failed" >&2
  exit 2
fi

# UndefinedBehaviorSanitizer only reports by default: make it stop the run so its findings count.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}

# tests/fuzz/dict/<name>.dict, with the JSON syntax of json.dict added when it has a "# with json.dict" line.
dictionary() {
  local name=$1 own="tests/fuzz/dict/$1.dict" out="$cache/dict/$1.dict"
  [[ -f $own ]] || return 0
  if grep -qx '# with json.dict' "$own"; then
    cat tests/fuzz/dict/json.dict "$own" >"$out"
  else
    cp "$own" "$out"
  fi
  echo "-dict=$out"
}

run_target() {
  local name=$1 corpus="$cache/corpus/$1" seeds="tests/fuzz/corpus/$1" log="$logs/$1.log"
  mkdir -p "$corpus"
  local args=(-max_total_time="$seconds" -print_final_stats=1 -timeout=25 -rss_limit_mb=2048
              -artifact_prefix="$artifacts/$name-")
  local dict
  dict=$(dictionary "$name")
  [[ -n $dict ]] && args+=("$dict")
  local dirs=("$corpus")
  [[ -d $seeds ]] && dirs+=("$seeds")
  # The first folder receives what the run learns; the seeds are only read. exec: the job is the fuzzer.
  exec "build/fuzz/tests/fuzz/fuzz_$name" "${args[@]}" "${dirs[@]}" >"$log" 2>&1
}

echo "[campaign] ${#names[@]} targets, ${minutes} min each, $jobs at once; corpora in $cache/corpus"
start=$(date +%s)
declare -A pids=()
# Interrupted: stop the fuzzers this script started, keeping what their corpora learned so far.
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; echo "[campaign] interrupted" >&2; exit 130' INT TERM
for name in "${names[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  run_target "$name" &
  pids[$name]=$!
done
declare -A status=()
for name in "${names[@]}"; do
  if wait "${pids[$name]}"; then status[$name]=0; else status[$name]=$?; fi
done

# One line per target from its log: executions, coverage and what it found.
found=0
printf '%-20s %12s %8s %8s %8s  %s\n' target executions cov ft corpus result
for name in "${names[@]}"; do
  log="$logs/$name.log"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | grep ' cov: ' | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
  # A run that stopped on a finding prints no final stats: its last progress line counts instead.
  [[ -n $execs ]] || execs=$(sed -n 's/^#\([0-9]*\).*/\1/p' <<<"$last")
  artifact=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
  if ((status[$name] == 0)); then
    result=clean
  else
    found=1
    kind=$(sed -n 's/^SUMMARY: \(.\{1,100\}\).*/\1/p' "$log" | head -1)
    result="FOUND ${kind:-a failure (exit ${status[$name]})}${artifact:+: $artifact}; log $log"
  fi
  printf '%-20s %12s %8s %8s %8s  %s\n' "$name" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$result"
done
echo "[campaign] took $(( ($(date +%s) - start) / 60 )) min"

if ((found)); then
  echo "[campaign] a target found a failure: reproduce with build/fuzz/tests/fuzz/fuzz_<target> ARTIFACT" >&2
  exit 1
fi

if ((update_seeds)); then
  for name in "${names[@]}"; do
    seeds="tests/fuzz/corpus/$name"
    merged=$(mktemp -d)
    # The hand-written seeds (files at the top of the folder) stay as they are; learned/ is what campaigns
    # add to them. -merge=1 keeps, of the grown corpus and the old learned/, a small set of inputs that
    # reaches every code edge the hand-written seeds do not; -use_counters=0 counts edges, not how often
    # they run, which keeps the committed corpus a tenth of the size (the cache keeps everything).
    find "$seeds" -maxdepth 1 -type f -exec cp {} "$merged"/ \; 2>/dev/null || true
    mapfile -t own < <(find "$merged" -type f -printf '%f\n')
    mkdir -p "$seeds/learned"
    "build/fuzz/tests/fuzz/fuzz_$name" -merge=1 -use_counters=0 -max_len="${OSTRILON_FUZZ_SEED_MAX_LEN:-4096}" "$merged" \
      "$cache/corpus/$name" "$seeds/learned" >"$logs/$name.merge.log" 2>&1 ||
      { echo "[campaign] merging $name failed: $logs/$name.merge.log" >&2; rm -rf "$merged"; exit 1; }
    for f in "${own[@]}"; do rm -f "$merged/$f"; done
    rm -rf "$seeds/learned"
    mkdir -p "$seeds/learned"
    # libFuzzer names inputs by their SHA-1, so an update keeps unchanged seeds unchanged.
    find "$merged" -type f -exec cp {} "$seeds/learned"/ \;
    rm -rf "$merged"
    echo "[campaign] $name: $(find "$seeds/learned" -type f | wc -l) learned seeds, $(du -sb "$seeds" | cut -f1) bytes"
  done
fi
