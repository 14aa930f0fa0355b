# Shared by the top-level scripts: where things live and how the environment is made ready.
source=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$source/build
device=${VEMO_DEVICE_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/vemo/device}

# Installs missing packages, builds, and creates or updates the user's device environment.
prepareDevice() {
  bash "$source/scripts/setup-host.sh"
  bash "$source/scripts/build.sh" "$build"
  bash "$source/scripts/device-env.sh" "$device" "$build"
  # The PC side: the synchroniser and its remote-API setting pointing at this device.
  bash "$source/scripts/pc.sh" "$device" >/dev/null
}

# The device's screen: VEMO_SCREEN as WIDTHxHEIGHT, 640x480 unless set (640x240 for the
# small handhelds).
deviceScreenSize() {
  local size=${VEMO_SCREEN:-640x480}
  if [[ ! $size =~ ^[1-9][0-9]{2,3}x[1-9][0-9]{2,3}$ ]]; then
    echo "VEMO_SCREEN must be WIDTHxHEIGHT, such as 640x240; it is $size" >&2
    return 1
  fi
  printf '%s' "$size"
}

# The device's window is a Wine desktop of this name, which its title shows; each screen size is
# a device of its own.
#   deviceDesktopName <screen size>
deviceDesktopName() {
  printf 'ハンドヘルドPC(%s)' "$1"
}
