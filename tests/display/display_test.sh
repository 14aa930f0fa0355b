#!/usr/bin/env bash
# What a person sees: the diary and setup started the way the start command starts them, on an
# X screen of their own with a window manager, must show their captions, the caption's OK button
# and every button of the diary's command bar, before any input and again after another window
# covered them.
#   display_test.sh <build dir>
set -uo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
scripts=$source/scripts
source "$scripts/common.sh"
source "$(dirname "$0")/x_screen.sh"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
for tool in Xvfb twm import xwininfo; do
  command -v $tool >/dev/null || fail "$tool is missing; scripts/setup-host.sh installs it"
done

work=$(mktemp -d)
starts=()  # the starts waiting for their programs
device=$build/display-device
export VEMO_SCREEN=640x480
cleanup() {
  WINEPREFIX=$device wineserver -k 2>/dev/null
  for process in ${starts[@]} ${cover:-} ${wm:-} ${xvfb:-}; do kill "$process" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

startXScreen
# twm cannot load its fonts in a UTF-8 locale and would end at once.
printf 'RandomPlacement\nNoGrabServer\n' >"$work/twmrc"
LC_ALL=C LANG=C twm -f "$work/twmrc" 2>"$work/twm.log" &
wm=$!
windowManagerRuns() {
  kill -0 "$wm" 2>/dev/null || fail "the window manager ended: $(cat "$work/twm.log")"
}

bash "$scripts/device-env.sh" "$device" "$build" >/dev/null || fail "the device environment was not made"
probe="Z:$(printf '%s' "$build/bin/window_probe.exe" | tr '/' '\\')"
windowsPath() { printf 'Z:%s' "$(printf '%s' "$1" | tr '/' '\\')"; }
run_probe() { "$scripts/device-start" "$device" "$probe" "$*"; }

"$scripts/device-start" "$device" 'C:\Voredod\Davrelo.exe' &
starts+=($!)
run_probe wait VemoDialy '*' 300 || fail "the diary's window did not appear"
windowManagerRuns

capture() { captureDeviceWindow "$VEMO_SCREEN"; }

# Waits, however busy the machine is, until the picture shows every part drawn:
#   expectDrawn <when> <window=parts>...
expectDrawn() {
  local when=$1
  shift
  for _ in $(seq 120); do
    if capture && run_probe check "$(windowsPath "$work/screen.bmp")" "$(windowsPath "$work/report.txt")" "$@"; then
      echo "drawn $when"
      return 0
    fi
    sleep 1
  done
  cat "$work/report.txt" 2>/dev/null
  convert "$work/screen.bmp" "$build/display_test-failed.png" 2>/dev/null
  fail "not drawn $when (the last picture is $build/display_test-failed.png)"
}

# Waits until the picture's centre is the colour (RRGGBB) of the window that covers the device's.
expectCovered() {
  local colour
  for _ in $(seq 120); do
    capture && colour=$(convert "$work/screen.bmp" -format '%[hex:p{320,240}]' info:) &&
      [ "$colour" = "$1" ] && return 0
    sleep 0.5
  done
  fail "the device's window was never covered (its centre shows $colour)"
}

diaryParts='VemoDialy=caption,bar'
setupParts='#32770:ベモ日誌CE初期設定=caption,ok'
expectDrawn "before any input" "$diaryParts"
"$scripts/device-start" "$device" 'C:\Voredod\Pelkon.exe' &
starts+=($!)
run_probe wait '#32770' 'ベモ日誌CE初期設定' 300 || fail "setup's dialog did not appear"
expectDrawn "with setup open over it" "$diaryParts" "$setupParts"

# Another program's window over the whole X screen, then gone.
display -geometry +0+0 -size 1024x768 xc:red &
cover=$!
expectCovered FF0000
kill "$cover"
wait "$cover" 2>/dev/null
cover=
expectDrawn "after an X window covered the device's window" "$diaryParts" "$setupParts"

# A device program's window over the device's screen, then gone.
run_probe cover 0 0 640 480 4000 &
starts+=($!)
expectCovered 000000
wait "${starts[-1]}"
expectDrawn "after a device window covered them" "$diaryParts" "$setupParts"
windowManagerRuns
echo "PASSED"
