#!/usr/bin/env bash
# Runs a device program in the device's window on a virtual screen and saves a picture of the
# window, as the start command would show it:
#   screenshot.sh [--then <probe command line>]... <seconds> <picture.png> [program [command line...]]
# The program defaults to the diary; the device's screen is VEMO_SCREEN (640x480 unless set).
# Each --then runs tests/display's window_probe with that command line in the device's window,
# one after the other once the program was started (e.g. 'wait #32770 検索 60' and then typing into
# the dialog); the picture is taken the given seconds after the last.
# It runs in a device environment of its own under the build folder, so the user's diary data
# is never touched.
set -euo pipefail
source "$(dirname "$0")/common.sh"
steps=
while [ "${1:-}" = --then ]; do
  steps+="$2"$'\n'
  shift 2
done
seconds=$1 picture=$(realpath -m "$2"); shift 2
screen=$(deviceScreenSize)
bash "$source/scripts/setup-host.sh"
bash "$source/scripts/build.sh" "$build"
device=$build/screenshot-device
bash "$source/scripts/device-env.sh" "$device" "$build" --unmanaged
program=${1:-'C:\Voredod\Davrelo.exe'}
[ $# -gt 0 ] && shift
probe="Z:$(printf '%s' "$build/bin/window_probe.exe" | tr '/' '\\')"

# The X screen is the device's window: the virtual desktop fills it.
export seconds picture program device source steps probe
# A picture shows its own program only: notifications left by an earlier one are withdrawn.
xvfb-run -a -s "-screen 0 ${screen}x24" bash -c '
  "$source/scripts/device-start" "$device" "$probe" "forget \\Windows\\Alarm.exe" >/dev/null
  "$source/scripts/device-start" "$device" "$program" "$*" >/dev/null 2>&1 &
  while IFS= read -r step; do
    [ -z "$step" ] || "$source/scripts/device-start" "$device" "$probe" "$step" >/dev/null ||
      echo "The step \"$step\" failed; the picture shows what was there" >&2
  done <<<"$steps"
  sleep "$seconds"
  import -window root "$picture"
  WINEPREFIX=$device wineserver -k || true
' screenshot "$@"
echo "Saved $picture"
