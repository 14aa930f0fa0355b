#!/usr/bin/env bash
# Installs the system packages the build, the device environment and the tests need.
# Quick when everything is already there: apt is only called for what is missing.
set -euo pipefail

# The display test and the pictures need an X screen (Xvfb), a window manager (twm), the X
# window lister (x11-utils), ImageMagick, and Wine's own fonts for its caption buttons. The
# calendar file's test reads it with an iCalendar parser and a calendar program.
packages=(cmake make g++-mingw-w64-x86-64-posix wine wine64 fonts-wine fonts-ipafont locales
          xvfb twm x11-utils imagemagick googletest python3-icalendar calcurse)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

asRoot() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# The device is Japanese: its ANSI code page comes from this locale.
hasLocale() { locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; }

if [ ${#missing[@]} -eq 0 ] && hasLocale; then
  echo "Packages: all installed"
  exit 0
fi
# What the set-up adds to the system is noted here, to be taken away again (README.md says how).
record=${XDG_DATA_HOME:-$HOME/.local/share}/vemo/set-up
mkdir -p "$record"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Packages: installing ${missing[*]} (a few minutes)"
  printf '%s\n' "${missing[@]}" >>"$record/packages"
  asRoot apt-get update -qq
  asRoot env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if ! hasLocale; then
  echo "Packages: generating the ja_JP.UTF-8 locale"
  echo ja_JP.UTF-8 >"$record/locale"
  asRoot sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | asRoot tee -a /etc/locale.gen >/dev/null
  asRoot locale-gen >/dev/null
fi
