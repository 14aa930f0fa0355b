#!/usr/bin/env bash
# Sets up the desktop synchroniser on the PC side and, given arguments, runs it:
#   pc.sh <device environment> [Trunvo command line...]
# e.g. pc.sh ~/.local/share/vemo/device '/PC Z:\home\me\My Diary\*.d* /XM'
# The words after the environment, joined by blanks, are exactly the command line Trunvo reads.
# The PC side is a Win32 desktop in the same Wine prefix. The program and its state file
# Trunvo.sys live in the PC folder (VEMO_PC_DIR, default ~/.local/share/vemo/pc); the remote
# file API finds the device at the device environment's drive C:, written to the setting
# HKEY_CURRENT_USER\Software\Vemo\RemoteDevice "Root".
set -euo pipefail
source "$(dirname "$0")/common.sh"
if [ $# -lt 1 ]; then
  echo "usage: pc.sh <device environment> [Trunvo arguments...]" >&2
  exit 2
fi
prefix=$(cd "$1" 2>/dev/null && pwd) || { echo "no device environment in $1" >&2; exit 1; }
shift
[ -f "$prefix/system.reg" ] || { echo "$prefix is not a device environment" >&2; exit 1; }
pcFolder=${VEMO_PC_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/vemo/pc}

[ -f "$build/bin/Trunvo.exe" ] || bash "$source/scripts/build.sh" "$build"
mkdir -p "$pcFolder"
cp -u "$build/bin/Trunvo.exe" "$build/bin/Sync.avi" "$pcFolder/"

windowsPath() { printf 'Z:%s' "${1//\//\\}"; }
root=$(windowsPath "$prefix/drive_c")
"$source/scripts/device-run" "$prefix" 'C:\windows\system32\reg.exe' add \
  'HKCU\Software\Vemo\RemoteDevice' /v Root /t REG_SZ /d "$root" /f >/dev/null
echo "Trunvo is in $pcFolder; it reaches the device at $root"

[ $# -eq 0 ] && exit 0
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: cannot show Trunvo. Run it from a desktop session (DISPLAY set)." >&2
  exit 1
fi
exec "$source/scripts/device-start" --pc "$prefix" "$(windowsPath "$pcFolder/Trunvo.exe")" "$*"
