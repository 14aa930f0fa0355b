#!/usr/bin/env bash
# Sets everything up, builds, and runs every test headless in the test device environment.
#   test.sh [--repeat N] [ctest options...]
# --repeat N runs every test up to N times and reports each test that failed once.
set -euo pipefail
source "$(dirname "$0")/common.sh"
options=()
while [ $# -gt 0 ]; do
  if [ "$1" = --repeat ] && [ $# -ge 2 ]; then
    [[ $2 =~ ^[1-9][0-9]*$ ]] || { echo "--repeat takes a count, such as 5" >&2; exit 2; }
    options+=(--repeat "until-fail:$2")
    shift 2
  else
    options+=("$1")
    shift
  fi
done
bash "$source/scripts/setup-host.sh"
bash "$source/scripts/build.sh" "$build"
cd "$build"
# Nothing reaches the user's screen: the tests that need one start their own X screen.
unset DISPLAY WAYLAND_DISPLAY
exec ctest --output-on-failure --parallel "$(nproc)" "${options[@]}"
