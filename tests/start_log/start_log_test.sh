#!/usr/bin/env bash
# Every start writes Wine's output to a log of its own in the device environment, the last five
# are kept, and a program that ends with an error has its log named.
#   start_log_test.sh <build dir>
set -uo pipefail
build=$(cd "$1" && pwd)
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
device=$build/start-log-device
work=$(mktemp -d)

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
cleanup() {
  WINEPREFIX=$device wineserver -k 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

rm -rf "$device"
bash "$scripts/device-env.sh" "$device" "$build" --headless >/dev/null || fail "the device environment was not made"

# Starts the device's command interpreter with a command line; sets status and log (the log
# the start said it writes to).
start() {
  "$scripts/device-start" --pc "$device" 'C:\windows\system32\cmd.exe' "$1" >"$work/out" 2>"$work/err"
  status=$?
  log=$(sed -n "s/^Starting .*; Wine's output goes to //p" "$work/out")
  [ -f "$log" ] || fail "no log for '$1': $(cat "$work/out" "$work/err")"
}

# command line | exit code | its output in the log | the log named on the error output
cases=(
  "/c echo start-log-marker|0|start-log-marker|no"
  '/c "echo failing-marker & exit 5"|5|failing-marker|yes'
)
for row in "${cases[@]}"; do
  IFS='|' read -r line code output named <<<"$row"
  start "$line"
  [ "$status" -eq "$code" ] || fail "'$line' ended with $status, not $code"
  grep -q "$output" "$log" || fail "'$line': the log $log lacks its output: $(cat "$log")"
  if [ "$named" = yes ]; then
    grep -qF "ended with exit code $code; Wine's output is in $log" "$work/err" ||
      fail "'$line': the log is not named: $(cat "$work/err")"
  else
    [ ! -s "$work/err" ] || fail "'$line' said: $(cat "$work/err")"
  fi
done

# The last five starts' logs are kept, the newest among them.
for _ in $(seq 6); do start "/c exit 0"; done
kept=$(find "$device/logs" -name '[0-9]*.log' | wc -l)
[ "$kept" -eq 5 ] || fail "$kept logs kept, not 5: $(ls "$device/logs")"
[ -f "$log" ] || fail "the last start's log was not kept"
# Starts side by side, each removing old logs, all run their program.
starts=()
for _ in $(seq 12); do
  "$scripts/device-start" --pc "$device" 'C:\windows\system32\cmd.exe' '/c exit 0' >/dev/null 2>&1 &
  starts+=($!)
done
for start in "${starts[@]}"; do
  wait "$start" || fail "a start beside others ended with $?"
done
echo "PASSED"
