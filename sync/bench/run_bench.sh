#!/usr/bin/env bash
# Times the synchroniser's pass over ten years of day files against rsync over the same two
# folders, once with nothing to copy and once with every file to copy:
#   run_bench.sh <build dir> [device environment]
# The device environment (a Wine prefix) defaults to the build's test environment.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
prefix=${2:-$build/test-device}
command -v rsync >/dev/null || { echo "rsync is not installed" >&2; exit 1; }
[ -f "$prefix/system.reg" ] || { echo "no device environment in $prefix" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pc=$work/pc device=$work/device
windows() { printf 'Z:%s' "${1//\//\\}"; }
bench() { "$source/scripts/device-run" "$prefix" "$build/bin/sync_bench.exe" "$@"; }
now() { date +%s.%N; }
seconds() { echo "$2 - $1" | bc -l; }
fresh() { rm -rf "$pc" "$device"; mkdir -p "$pc" "$device/DailyData"; }

# Runs one timed command; prints its wall time and keeps it in $elapsed.
timed() {
  local label=$1; shift
  local start end
  start=$(now); "$@" >"$work/out" 2>&1; end=$(now)
  elapsed=$(seconds "$start" "$end")
  printf '  %-34s %8.3f s   %s\n' "$label" "$elapsed" "$(tr '\n' ' ' <"$work/out")"
}
ratio() { printf '  %-34s %8.2f\n' "$1" "$(echo "$2 / $3" | bc -l)"; }

echo "Nothing to copy: ten years of day files, equal on both sides"
fresh
bench prepare "$(windows "$pc")" "$(windows "$device/DailyData")" equal >/dev/null
timed "Trunvo pass (Wine, wall)" bench pass "$(windows "$pc")" "$(windows "$device")"
trunvo=$elapsed
inside=$(grep -o 'seconds [0-9.]*' "$work/out" | cut -d' ' -f2)
timed "rsync -an" rsync -an "$pc/" "$device/DailyData/"
dryRun=$elapsed
timed "rsync -a" rsync -a "$pc/" "$device/DailyData/"
archive=$elapsed
ratio "Trunvo wall / rsync -an" "$trunvo" "$dryRun"
ratio "Trunvo wall / rsync -a" "$trunvo" "$archive"
ratio "Trunvo pass alone / rsync -a" "$inside" "$archive"

echo "Every file to copy: ten years of day files on the PC only"
fresh
bench prepare "$(windows "$pc")" "$(windows "$device/DailyData")" pc-only >/dev/null
timed "Trunvo pass (Wine, wall)" bench pass "$(windows "$pc")" "$(windows "$device")"
trunvo=$elapsed
inside=$(grep -o 'seconds [0-9.]*' "$work/out" | cut -d' ' -f2)
rm -rf "$device/DailyData"; mkdir -p "$device/DailyData"
timed "rsync -a" rsync -a "$pc/" "$device/DailyData/"
archive=$elapsed
ratio "Trunvo wall / rsync -a" "$trunvo" "$archive"
ratio "Trunvo pass alone / rsync -a" "$inside" "$archive"
