#!/usr/bin/env bash
# Runs a device program in the device's window on a virtual screen for some seconds and saves a
# picture of the window, as the start command would show it:
#   screenshot.sh <seconds> <picture.png> [program [command line...]]
# The program defaults to the diary; the device's screen is VEMO_SCREEN (640x480 unless set).
# It runs in a device environment of its own under the build folder, so the user's diary data
# is never touched.
set -euo pipefail
source "$(dirname "$0")/common.sh"
seconds=$1 picture=$(realpath -m "$2"); shift 2
screen=$(deviceScreenSize)
bash "$source/scripts/setup-host.sh"
bash "$source/scripts/build.sh" "$build"
device=$build/screenshot-device
bash "$source/scripts/device-env.sh" "$device" "$build" --unmanaged
program=${1:-'C:\Voredod\Davrelo.exe'}
[ $# -gt 0 ] && shift

# The X screen is the device's window: the virtual desktop fills it.
export seconds picture program device source
xvfb-run -a -s "-screen 0 ${screen}x24" bash -c '
  "$source/scripts/device-start" "$device" "$program" "$*" 2>/dev/null &
  sleep "$seconds"
  import -window root "$picture"
  WINEPREFIX=$device wineserver -k || true
' screenshot "$@"
echo "Saved $picture"
