#!/usr/bin/env bash
# One device window: an alarm set while the device's window was 640x480 shows, once a program was
# started at 640x240, in the 640x240 window the user now sees, not behind it in the old one.
#   device_window_test.sh <build dir>
set -uo pipefail
build=$(cd "$1" && pwd)
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
source "$scripts/common.sh"
source "$(dirname "$0")/x_screen.sh"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
for tool in Xvfb import xwininfo; do
  command -v $tool >/dev/null || fail "$tool is missing; scripts/setup-host.sh installs it"
done
work=$(mktemp -d)
device=$build/device-window-device
cleanup() {
  WINEPREFIX=$device wineserver -k 2>/dev/null
  [ -z "${xvfb:-}" ] || kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

startXScreen
rm -rf "$device"
bash "$scripts/device-env.sh" "$device" "$build" >/dev/null || fail "the device environment was not made"
probe="Z:$(printf '%s' "$build/bin/window_probe.exe" | tr '/' '\\')"
windowsPath() { printf 'Z:%s' "$(printf '%s' "$1" | tr '/' '\\')"; }
start() { VEMO_SCREEN=$1 "$scripts/device-start" "$device" "$2" "$3"; }

# An alarm at the start of a minute a few minutes ahead, set in the 640x480 window; setting it
# starts the notification service there.
due=$(( ($(date +%s) + 180) / 60 * 60 ))
start 640x480 'C:\windows\Alarm.exe' "-f$(date -d "@$due" +%Y%m%d%H%M) -AM \"窓の移動\"" >/dev/null ||
  fail "the alarm was not set"
start 640x240 'C:\windows\system32\cmd.exe' '/c exit 0' >"$work/out" ||
  fail "the 640x240 window did not open"
grep -qF "The device's window is now 640x240" "$work/out" || fail "the move was not told: $(cat "$work/out")"
# The device's clock is put just past the alarm's time.
"$scripts/device-run" "$device" 'C:\windows\system32\reg.exe' add 'HKCU\Software\DeviceEnvironment' \
  /v ClockOffsetSeconds /t REG_DWORD /d $((due - $(date +%s) + 1)) /f >/dev/null 2>&1 ||
  fail "the device's clock was not set"

# The probe looks for the alarm's dialog among the windows of the 640x240 window only.
start 640x240 "$probe" 'wait #32770 時間ですよ。 180' >/dev/null ||
  fail "the alarm did not show in the 640x240 window"
for _ in $(seq 120); do
  captureDeviceWindow 640x240 &&
    start 640x240 "$probe" "check $(windowsPath "$work/screen.bmp") $(windowsPath "$work/report.txt") #32770:時間ですよ。=caption" >/dev/null 2>&1 &&
    { echo "PASSED"; exit 0; }
  sleep 1
done
convert "$work/screen.bmp" "$build/device_window_test-failed.png" 2>/dev/null
fail "the alarm's dialog is not drawn in the 640x240 window: $(cat "$work/report.txt" 2>/dev/null) (the last picture is $build/device_window_test-failed.png)"
