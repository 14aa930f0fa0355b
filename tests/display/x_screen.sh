# Shared by the display tests: an X screen of their own and pictures of the device's window on it.
# The caller sets work (a scratch folder) and defines fail.

# Starts Xvfb (it picks a free display and says which) and exports DISPLAY, or uses the display
# VEMO_TEST_DISPLAY names; sets xvfb to Xvfb's process.
startXScreen() {
  if [ -n "${VEMO_TEST_DISPLAY:-}" ]; then
    export DISPLAY=$VEMO_TEST_DISPLAY
    return
  fi
  # Xvfb writes its display's number into the pipe once it takes connections; reading waits for
  # that, or for its end when it fails.
  local number
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  read -r -t 120 number <"$work/display" || number=
  [[ $number =~ ^[0-9]+$ ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=:$number
}

# Where the device's window of a screen size is on the X screen (a window manager may move it).
#   deviceWindowOffset <screen size>
deviceWindowOffset() {
  xwininfo -root -tree | grep -F "\"$(deviceDesktopName "$1") - Wine desktop\"" | head -n 1 |
    grep -o '+[0-9]*+[0-9]*$' | tr '+' ' '
}

# Takes a picture of the device's window of a screen size only, as $work/screen.bmp.
#   captureDeviceWindow <screen size>
captureDeviceWindow() {
  local x y
  read -r x y < <(deviceWindowOffset "$1") || return 1
  import -window root -crop "$1+$x+$y" +repage "bmp3:$work/screen.bmp" 2>/dev/null
}
