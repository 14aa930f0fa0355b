#!/usr/bin/env bash
# Times the synchroniser over ten years of day files as the user waits for it, each figure in
# the same run as its floor:
#   - nothing to copy: the compare window's whole pass, up to its summary after the last name
#     is drawn, against the pass alone (no windows), both with the record of an earlier pass;
#     and the first pass, which reads every file once to make the record;
#   - every file to copy: the same through the windows, against the platform's own cost of
#     reading, creating and stamping as many files (bench/file_floor.cpp), and of doing so with
#     each file written under a temporary name and moved into place, as a write that leaves no
#     cut file has to be;
#   - what keeping the old contents costs: each pass with and without it, also when every file
#     replaces an older one.
# rsync over the same folders is shown for reference when it is installed.
#   run_bench.sh <build dir> [device environment]
# The device environment (a Wine prefix) defaults to the build's test environment. Every figure
# is the median of REPEATS runs (default 3).
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
prefix=${2:-$build/test-device}
repeats=${REPEATS:-3}
[ -f "$prefix/system.reg" ] || { echo "no device environment in $prefix" >&2; exit 1; }
reference=$(command -v rsync || true)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pc=$work/pc device=$work/device
windows() { printf 'Z:%s' "${1//\//\\}"; }
run() { "$source/scripts/device-run" "$prefix" "$build/bin/$1" "${@:2}"; }
bench() { run sync_bench.exe "$@"; }
pass() { bench "$1" "$(windows "$pc")" "$(windows "$device")" "${@:2}"; }
now() { date +%s.%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
prepare() {
  rm -rf "$pc" "$device"; mkdir -p "$pc" "$device/DailyData"
  bench prepare "$(windows "$pc")" "$(windows "$device/DailyData")" "$1" >"$work/prepared"
}

# Runs a command once and adds its wall time to the named list; what the program itself
# measured ("seconds N" in its output) goes to the list named with "-inside" after it.
timed() {
  local list=$1; shift
  local start end
  start=$(now); "$@" >"$work/out" 2>&1 || { cat "$work/out" >&2; exit 1; }; end=$(now)
  echo "$end - $start" | bc -l >>"$work/$list"
  grep -o 'seconds [0-9.]*' "$work/out" | cut -d' ' -f2 >>"$work/$list-inside" || true
}
figure() { median <"$work/$1"; }
compared() { # label, figure list, floor label, floor list, target
  local value floor
  value=$(figure "$2"); floor=$(figure "$4")
  printf '  %-44s %8.3f s   %-20s %8.3f s   ratio %5.2f  (target %s)\n' \
    "$1" "$value" "$3" "$floor" "$(echo "$value / $floor" | bc -l)" "$5"
}

for _ in $(seq "$repeats"); do
  prepare equal
  timed start bench start
  timed firstPass pass pass
  timed window pass window
  timed passAlone pass pass
  timed passWithout pass pass without-backups
  [ -z "$reference" ] || timed dryRun rsync -an "$pc/" "$device/DailyData/"

  prepare pc-only
  timed copyWindow pass window
  prepare pc-only
  timed copyPass pass pass
  prepare pc-only
  timed copyWithout pass pass without-backups
  prepare pc-only
  timed floor run file_floor.exe "$(windows "$pc")" "$(windows "$device/DailyData")"
  prepare pc-only
  timed floorMoved run file_floor.exe "$(windows "$pc")" "$(windows "$device/DailyData")" moved
  if [ -n "$reference" ]; then
    prepare pc-only
    timed archive rsync -a "$pc/" "$device/DailyData/"
  fi

  prepare pc-newer
  timed replacePass pass pass
  prepare pc-newer
  timed replaceWithout pass pass without-backups
done
files=$(grep -o '^[0-9]*' "$work/prepared")

echo "Synchroniser, $files day files (ten years), median of $repeats runs, in-program seconds"
echo "Nothing to copy (equal on both sides)"
compared "compare window, to its summary after the last paint" window-inside "pass alone" passAlone-inside "≤ 1.5"
[ -z "$reference" ] || compared "pass alone" passAlone-inside "rsync -an (wall)" dryRun "reference"
compared "first pass alone, making the record" firstPass-inside "pass alone" passAlone-inside "—"
printf '  %-44s %8.3f s\n' "starting a program under Wine (wall)" "$(figure start)"
echo "Every file to copy (on the PC only)"
compared "through the windows, to the summary" copyWindow-inside "file floor" floor-inside "≤ 1.2"
compared "through the windows, to the summary" copyWindow-inside "floor, moved in place" floorMoved-inside "—"
compared "pass alone" copyPass-inside "file floor" floor-inside "—"
[ -z "$reference" ] || compared "pass alone" copyPass-inside "rsync -a (wall)" archive "reference"
echo "Keeping the old contents: each pass with it against the same pass without"
compared "nothing to copy" passAlone-inside "without" passWithout-inside "—"
compared "every file to copy, all new" copyPass-inside "without" copyWithout-inside "—"
compared "every file to copy over an older one" replacePass-inside "without" replaceWithout-inside "—"
