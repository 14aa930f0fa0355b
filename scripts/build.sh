#!/usr/bin/env bash
# Configures (once) and builds the project:  build.sh [build dir]
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source/build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake" >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)"
