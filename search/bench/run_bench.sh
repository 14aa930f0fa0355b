#!/usr/bin/env bash
# Times SearchString (through the DLL, in the build's device environment) against a bare
# Win32 read loop over the same files and against native grep -c -F, on ten years of day files
# and on one 100 MB file:
#   search/bench/run_bench.sh <build dir>
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
scripts=$here/../../scripts
device=$build/test-device

cmake --build "$build" --target search_bench SearchString Davrelo >/dev/null
bash "$scripts/device-env.sh" "$device" "$build" --headless >/dev/null
report=$build/search-bench.txt
"$scripts/device-run" "$device" "$build/bin/search_bench.exe" 'C:\bench-search' | tr -d '\r' | tee "$report"

corpus=$device/drive_c/bench-search
pattern=$(printf '棚卸し' | iconv -f UTF-8 -t CP932)
export LC_ALL=C

counts=$(mktemp)
trap 'rm -f "$counts"' EXIT

# Best of seven runs of a command, in milliseconds.
best_ms() {
  local best=
  for run in 1 2 3 4 5 6 7 8; do
    local start end
    start=$(date +%s%N)
    "$@" >"$counts" || true # not /dev/null: grep stops at the first match when it writes there
    end=$(date +%s%N)
    [ "$run" = 1 ] && continue # warms the caches
    local ms=$(( (end - start) / 1000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  awk -v us="$best" 'BEGIN { printf "%.1f", us / 1000 }'
}

grepYears=$(best_ms grep -c -F "$pattern" "$corpus"/DailyData/*.dat)
grepLarge=$(best_ms grep -c -F "$pattern" "$corpus/large/large.dat")
# A figure of the report: field of the line about what, in the block of compareFlags flags.
figure() {
  awk -v flags="^compareFlags $1" -v what="$2" -v field="$3" \
    '$0 ~ flags { on = 1 } on && index($0, what) { print $field; exit }' "$report"
}
awk -v gy="$grepYears" -v gl="$grepLarge" 'BEGIN {
  printf "native grep -c -F: ten years %.1f ms, 100 MB %.1f ms (%.0f MB/s)\n", gy, gl, 104.8576 / gl * 1000
}' | tee -a "$report"
# grep -F compares case-sensitively; both case modes of SearchString are set against it.
for flags in 1 0; do
  sy=$(figure $flags "ten years  SearchString" 4) sl=$(figure $flags "100 MB     SearchString" 4)
  by=$(figure $flags "ten years  SearchString" 8) bl=$(figure $flags "100 MB     SearchString" 8)
  awk -v f="$flags" -v sy="$sy" -v sl="$sl" -v by="$by" -v bl="$bl" -v gy="$grepYears" -v gl="$grepLarge" 'BEGIN {
    printf "compareFlags %d: SearchString / bare loop: ten years %.3f, 100 MB %.3f; / grep: ten years %.2f, 100 MB %.2f; 100 MB file at %.0f MB/s\n",
      f, sy / by, sl / bl, sy / gy, sl / gl, 104.8576 / sl * 1000
  }' | tee -a "$report"
done
