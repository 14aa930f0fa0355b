#!/usr/bin/env bash
# Builds and runs every benchmark in the build's test device environment, then prints the rows
# of the figures table that they printed: each figure beside its floor measured in the same run,
# the two timed one after the other in every turn, with the median, least and greatest of the
# turns' ratios.
#   bench.sh
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$source/scripts/setup-host.sh"
bash "$source/scripts/build.sh" "$build"
report=$build/bench-report.txt
: >"$report"
bash "$source/scripts/device-env.sh" "$build/test-device" "$build" --headless >/dev/null
"$source/scripts/device-run" "$build/test-device" "$build/bin/diary_bench.exe" | tr -d '\r' | tee -a "$report"
bash "$source/search/bench/run_bench.sh" "$build" | tee -a "$report"
if [ -f "$source/sync/bench/run_bench.sh" ]; then
  bash "$source/sync/bench/run_bench.sh" "$build" | tee -a "$report"
fi
echo
echo "| What | Measured | Floor, in the same run | Ratio per turn: median (min-max) | Target |"
echo "|---|---|---|---|---|"
grep '^| ' "$report" | grep -v '^| What \|^|---' || true
