#!/usr/bin/env bash
# Remakes the pictures in docs/ the way the start command shows the programs: each one in the
# device's window (scripts/screenshot.sh), the diary's tools opened over a month of sample
# entries by the diary's bench.
set -euo pipefail
source "$(dirname "$0")/common.sh"
docs=$source/docs
bash "$source/scripts/build.sh" "$build"
bench="Z:$(printf '%s' "$build/bin/diary_bench.exe" | tr '/' '\\')"
shot() { bash "$source/scripts/screenshot.sh" "$@"; }

# The diary's first start in the device also starts its notification service: it takes a while.
shot 25 "$docs/week-view.png" "$bench" 'show 0 40'
shot 25 "$docs/calendar.png" "$bench" 'show 40008 40'
shot 25 "$docs/month-view.png" "$bench" 'show 40056 40'
shot 8 "$docs/setup.png" 'C:\Voredod\Pelkon.exe'
shot 8 "$docs/help.png" 'C:\windows\peghelp.exe' 'C:\Voredod\vemo.htp'
shot 8 "$docs/alarm-list.png" 'C:\windows\Alarm.exe'
