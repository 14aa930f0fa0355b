#!/usr/bin/env bash
# A device environment made afresh by the device set-up is ready for setup and for the
# synchroniser's /XM: setup opens showing the install folder the set-up recorded, and /XM finds
# the device's day files through that record.
#   fresh_device_test.sh <build dir>
set -uo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
scripts=$source/scripts
device=$build/fresh-device
pcFolder=$build/fresh-pc
export VEMO_PC_DIR=$pcFolder

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
cleanup() {
  WINEPREFIX=$device wineserver -k 2>/dev/null
  [ -n "${sync:-}" ] && kill "$sync" 2>/dev/null
}
trap cleanup EXIT
windowsPath() { printf 'Z:%s' "$(printf '%s' "$1" | tr '/' '\\')"; }
probe() { "$scripts/device-run" "$device" "$build/bin/window_probe.exe" "$@" </dev/null >/dev/null 2>&1; }

rm -rf "$device" "$pcFolder"
bash "$scripts/device-env.sh" "$device" "$build" --headless >/dev/null || fail "the device environment was not made"
[ "$(od -An -c "$device/drive_c/windows/voruroru.txt" | tr -d ' \n')" = '\Voredod\r\n' ] ||
  fail "the install-location file is not \\Voredod: $(od -c "$device/drive_c/windows/voruroru.txt")"

# Setup opens showing the recorded folder, without a message first.
"$scripts/device-run" "$device" 'C:\Voredod\Pelkon.exe' </dev/null >/dev/null 2>&1 &
probe wait '#32770' 'ベモ日誌CE初期設定' 300 || fail "setup's dialog did not appear"
probe text '#32770' 'ベモ日誌CE初期設定' 1002 "$(windowsPath "$build/fresh-folder.txt")" || fail "setup's folder box was not read"
[ "$(cat "$build/fresh-folder.txt")" = '\Voredod' ] || fail "setup shows \"$(cat "$build/fresh-folder.txt")\""
probe press '#32770' 'ベモ日誌CE初期設定' 2

# /XM: a day of the device arrives on the PC.
mkdir -p "$device/drive_c/Voredod/DailyData" "$pcFolder/diary"
printf '12:30 \x89\xef\x8b\x63\r\n' >"$device/drive_c/Voredod/DailyData/20020403.dat"
bash "$scripts/pc.sh" "$device" >/dev/null || fail "the PC side was not set up"
"$scripts/device-start" --pc "$device" "$(windowsPath "$pcFolder/Trunvo.exe")" \
  "/PC $(windowsPath "$pcFolder/diary")\\*.d* /XM" </dev/null >/dev/null 2>&1 &
sync=$!
probe wait '#32770' '同期条件入力' 300 || fail "the synchroniser's conditions window did not appear"
probe press '#32770' '同期条件入力' 1
# The run ends with its summary, which is answered.
probe wait '#32770' 'Trunvo' 300 || fail "the synchroniser's summary did not appear"
probe press '#32770' 'Trunvo' 1
for _ in $(seq 600); do kill -0 "$sync" 2>/dev/null || break; sleep 0.5; done
kill -0 "$sync" 2>/dev/null && fail "the synchroniser did not end (a message left open?)"
wait "$sync" || fail "the synchroniser ended with $?"
sync=
cmp -s "$device/drive_c/Voredod/DailyData/20020403.dat" "$pcFolder/diary/20020403.dat" ||
  fail "/XM did not bring the device's day file to the PC"
echo "PASSED"
