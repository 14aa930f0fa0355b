#!/usr/bin/env bash
# Creates or updates a device environment (a Wine prefix) and installs what was built into it:
#   device-env.sh <prefix> <build dir> [--headless | --unmanaged]
# --headless selects Wine's null graphics driver, for tests; --unmanaged lets Wine place and
# frame the windows itself, for screens without a window manager.
set -euo pipefail
prefix=$1 build=$2
headless=0 managed='"Managed"=-'
[ "${3:-}" = "--headless" ] && headless=1
[ "${3:-}" = "--unmanaged" ] && managed='"Managed"="N"'


export WINEPREFIX=$prefix LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 WINEDEBUG=-all
export WINEDLLOVERRIDES=mscoree,mshtml=

# Wine's output while setting up goes to a log of the environment, named when a step fails.
mkdir -p "$prefix/logs"
setupLog=$prefix/logs/set-up.log
setUpFailed() {
  echo "failed. Wine's output is in $setupLog"
  exit 1
}

printf 'Device environment in %s: ' "$prefix"
if [ ! -f "$prefix/system.reg" ]; then
  printf 'creating it (a minute or two)... '
  wineboot -i >"$setupLog" 2>&1 || setUpFailed
  wineserver -w
fi

# Settings of the device, applied when they differ from the last ones applied.
# Headless: Wine's null graphics driver and no audio driver (tests have neither screen nor sound card).
drivers='"Graphics"=-
"Audio"=-'
[ $headless -eq 1 ] && drivers='"Graphics"="null"
"Audio"=""'
settings=$(cat <<REG
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"ＭＳ ゴシック"="IPAGothic"
"ＭＳ Ｐゴシック"="IPAPGothic"

[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]
$drivers

[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]
$managed

[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
)
stamp="$prefix/.device-settings"
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$settings" ]; then
  regFile="$prefix/drive_c/device-settings.reg"
  { printf '\xff\xfe'; printf '%s\n' "$settings" | sed 's/$/\r/' | iconv -f UTF-8 -t UTF-16LE; } >"$regFile"
  (cd "$prefix/drive_c" && wine regedit /S 'C:\device-settings.reg' >>"$setupLog" 2>&1) || setUpFailed
  wineserver -w
  rm -f "$regFile"
  printf '%s' "$settings" >"$stamp"
fi

# Wine draws the symbols of caption buttons and scroll bars with its Marlett font, which it finds
# only among the environment's own fonts.
marlett=/usr/share/wine/fonts/marlett.ttf
fonts="$prefix/drive_c/windows/Fonts"
if [ -f "$marlett" ] && [ ! -f "$fonts/marlett.ttf" ]; then
  mkdir -p "$fonts"
  cp "$marlett" "$fonts/"
fi

# The install folder is the data folder that setup recorded, or \Voredod. As the device's
# installer does, a missing install-location file is written with the install folder.
# The device's file system ignores case, so the file may be spelt in any case.
installFolder="$prefix/drive_c/Voredod"
mkdir -p "$prefix/drive_c/windows"
location=$(find "$prefix/drive_c/windows" -maxdepth 1 -iname voruroru.txt -print -quit)
if [ -z "$location" ]; then
  location="$prefix/drive_c/windows/voruroru.txt"
  printf '\\Voredod\r\n' >"$location"
fi
if [ -f "$location" ]; then
  recorded=$(head -c 259 "$location" | tr '\0' '\n' | tr '\r' '\n' | head -n 1 | iconv -f CP932 -t UTF-8 || true)
  recorded=${recorded#[Cc]:}
  if [[ "$recorded" == \\* ]]; then
    installFolder="$prefix/drive_c$(printf '%s' "$recorded" | tr '\\' '/')"
  fi
fi

# The build stages each program under device/windows or device/install.
mkdir -p "$installFolder"
for part in windows install; do
  staged="$build/device/$part"
  [ -d "$staged" ] || continue
  target="$prefix/drive_c/windows"
  [ $part = install ] && target=$installFolder
  cp -r -u "$staged/." "$target/"
done
echo "ready"
