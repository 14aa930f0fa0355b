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

# Starts the notification service of the device when it is built and not yet running.
startNotificationService() {
  local service="$device/drive_c/windows/NotifyService.exe"
  [ -f "$service" ] || return 0
  "$source/scripts/device-run" "$device" 'C:\windows\NotifyService.exe' >/dev/null 2>&1 &
}
