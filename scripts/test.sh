#!/usr/bin/env bash
# Sets everything up, builds, and runs every test headless in the test device environment.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$source/scripts/setup-host.sh"
bash "$source/scripts/build.sh" "$build"
cd "$build"
exec ctest --output-on-failure --parallel "$(nproc)" "$@"
