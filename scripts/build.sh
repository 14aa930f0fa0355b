#!/usr/bin/env bash
# Configures (once, or again when given options) and builds the project:
#   build.sh [build dir] [cmake options...]
# The compiler's output goes to build.log in the build folder; the terminal shows one line with
# the progress, and the end of the log only when the build fails. VEMO_JOBS sets how many
# compilers run at once (one per processor unless set).
set -euo pipefail
shopt -s lastpipe
source=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source/build}
[ $# -gt 0 ] && shift
mkdir -p "$build"
log=$(cd "$build" && pwd)/build.log
: >"$log"

# Shows what the compiler and make said, without make's progress lines: the first message is
# the cause, as parallel compilers go on after it.
failed() {
  echo "failed. What it said, from its log $log:"
  grep -v -E '^(\[ *[0-9]+%\] |-- )' "$log" | head -n 40 | sed 's/^/  /'
  exit 1
}

# Keeps every line in the log, counts the steps, and shows make's percentage in place on a
# terminal.
steps=0
followBuild() {
  local line
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    if [[ $line =~ ^\[\ *([0-9]+)%\]\ (Building|Linking) ]]; then
      steps=$((steps + 1))
      [ -t 1 ] && printf '\rBuild (log: %s): %3s%% ' "$log" "${BASH_REMATCH[1]}"
    fi
  done
  if [ -t 1 ]; then printf '\rBuild (log: %s): ' "$log"; fi
}

printf 'Build (log: %s): ' "$log"
if [ ! -f "$build/CMakeCache.txt" ] || [ $# -gt 0 ]; then
  cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake" \
    "$@" >>"$log" 2>&1 || failed
fi
cmake --build "$build" --parallel "${VEMO_JOBS:-$(nproc)}" 2>&1 | followBuild || failed
if [ "$steps" -eq 0 ]; then echo "up to date"; else echo "done, $steps steps"; fi
