#!/usr/bin/env bash
# Times the synchroniser's pass over ten years of day files against rsync over the same two
# folders, once with nothing to copy and once with every file to copy, each in the same run as
# its reference and as the platform costs that stand under it:
#   run_bench.sh <build dir> [device environment]
# The device environment (a Wine prefix) defaults to the build's test environment. Every figure
# is the median of REPEATS runs (default 3). rsync is installed when it is missing.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
prefix=${2:-$build/test-device}
repeats=${REPEATS:-3}
[ -f "$prefix/system.reg" ] || { echo "no device environment in $prefix" >&2; exit 1; }
if ! command -v rsync >/dev/null; then
  echo "Installing: rsync"
  asRoot() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
  asRoot apt-get update -qq
  asRoot env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends rsync >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pc=$work/pc device=$work/device made=$work/made
windows() { printf 'Z:%s' "${1//\//\\}"; }
bench() { "$source/scripts/device-run" "$prefix" "$build/bin/sync_bench.exe" "$@"; }
now() { date +%s.%N; }
fresh() { rm -rf "$pc" "$device"; mkdir -p "$pc" "$device/DailyData"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Runs a command once and adds its wall time to the named list; what the bench itself measured
# ("seconds N" in its output) goes to the list named with "-inside" after it.
timed() {
  local list=$1; shift
  local start end
  start=$(now); "$@" >"$work/out" 2>&1 || { cat "$work/out" >&2; exit 1; }; end=$(now)
  echo "$end - $start" | bc -l >>"$work/$list"
  grep -o 'seconds [0-9.]*' "$work/out" | cut -d' ' -f2 >>"$work/$list-inside" || true
}
figure() { median <"$work/$1"; }
row() { printf '  %-46s %9.3f s\n' "$1" "$2"; }
ratio() { printf '  %-46s %9.2f   (target %s)\n' "$1" "$(echo "$2 / $3" | bc -l)" "$4"; }

fresh
bench prepare "$(windows "$pc")" "$(windows "$device/DailyData")" equal >"$work/out"
files=$(grep -o '^[0-9]*' "$work/out")
for _ in $(seq "$repeats"); do
  timed start bench start
  timed equal bench pass "$(windows "$pc")" "$(windows "$device")"
  timed window bench window "$(windows "$pc")" "$(windows "$device")"
  timed dryRun rsync -an "$pc/" "$device/DailyData/"
done
for _ in $(seq "$repeats"); do
  fresh
  bench prepare "$(windows "$pc")" "$(windows "$device/DailyData")" pc-only >/dev/null
  timed copyAll bench pass "$(windows "$pc")" "$(windows "$device")"
  rm -rf "$device/DailyData"; mkdir -p "$device/DailyData"
  timed archive rsync -a "$pc/" "$device/DailyData/"
  rm -rf "$made"; mkdir -p "$made"
  timed floor bench floor "$(windows "$made")" "$files"
done

echo "Sync pass, nothing to copy ($files day files, equal on both sides; median of $repeats)"
row "Trunvo pass (Wine, wall)" "$(figure equal)"
row "  of it the pass itself" "$(figure equal-inside)"
row "  of it starting a program under Wine" "$(figure start)"
row "rsync -an" "$(figure dryRun)"
ratio "Trunvo wall / rsync -an" "$(figure equal)" "$(figure dryRun)" "≤ 3"
ratio "Trunvo pass itself / rsync -an" "$(figure equal-inside)" "$(figure dryRun)" "≤ 3"
echo "Compare window: the same pass shown and repainted name by name"
row "window pass (in the program)" "$(figure window-inside)"
printf '  %-46s %9.3f ms\n' "repaint per name (window − pass) / names" \
  "$(echo "($(figure window-inside) - $(figure equal-inside)) * 1000 / $files" | bc -l)"

echo "Sync pass, every file to copy ($files day files on the PC only; median of $repeats)"
row "Trunvo pass (Wine, wall)" "$(figure copyAll)"
row "  of it the pass itself" "$(figure copyAll-inside)"
row "rsync -a" "$(figure archive)"
ratio "Trunvo wall / rsync -a" "$(figure copyAll)" "$(figure archive)" "≤ 5"
row "platform: $files new files made under Wine" "$(figure floor-inside)"
ratio "  the same / rsync -a" "$(figure floor-inside)" "$(figure archive)" "the floor"
ratio "Trunvo pass itself / the platform's floor" "$(figure copyAll-inside)" "$(figure floor-inside)" "—"
