#!/usr/bin/env bash
# Sets everything up and starts the diary, or another program of the device:
#   start.sh                              the diary
#   start.sh <program> [command line...]  e.g. start.sh 'C:\windows\Alarm.exe' '-a1 -AM "休憩"'
# The words after the program, joined by blanks, are exactly the command line it reads.
set -euo pipefail
source "$(dirname "$0")/common.sh"
deviceScreenSize >/dev/null
prepareDevice

program=${1:-'C:\Voredod\Davrelo.exe'}
[ $# -gt 0 ] && shift
hostPath="$device/drive_c/$(printf '%s' "${program#[Cc]:\\}" | tr '\\' '/')"
if [ ! -e "$hostPath" ]; then
  echo "The device environment is ready in $device, but $program is not built yet."
  exit 0
fi
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: cannot show $program. Run it from a desktop session (DISPLAY set)," >&2
  echo "or take a picture of it with scripts/screenshot.sh." >&2
  exit 1
fi
exec "$source/scripts/device-start" "$device" "$program" "$*"
