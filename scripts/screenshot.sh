#!/usr/bin/env bash
# Runs a device program on a virtual screen for some seconds and saves a picture of it:
#   screenshot.sh <seconds> <picture.png> [program [args...]]
# The program defaults to the diary; the screen is 640x480 unless SCREEN_SIZE says otherwise.
# It runs in a device environment of its own under the build folder, so the user's diary data
# is never touched, with windows placed by Wine itself as there is no window manager.
set -euo pipefail
source "$(dirname "$0")/common.sh"
seconds=$1 picture=$(realpath -m "$2"); shift 2
bash "$source/scripts/setup-host.sh"
bash "$source/scripts/build.sh" "$build"
device=$build/screenshot-device
bash "$source/scripts/device-env.sh" "$device" "$build" --unmanaged
program=${1:-'C:\Voredod\Davrelo.exe'}
[ $# -gt 0 ] && shift

export seconds picture program device source
xvfb-run -a -s "-screen 0 ${SCREEN_SIZE:-640x480}x24" bash -c '
  "$source/scripts/device-start" "$device" "$program" "$*" &
  sleep "$seconds"
  import -window root "$picture"
  WINEPREFIX=$device wineserver -k || true
' screenshot "$@"
echo "Saved $picture"
