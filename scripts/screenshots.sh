#!/usr/bin/env bash
# Remakes the pictures in docs/ the way the start command shows the programs: each one in the
# device's window (scripts/screenshot.sh), the diary's tools opened over a month of sample
# entries by the diary's bench, and a notification as the notification service shows it.
set -euo pipefail
source "$(dirname "$0")/common.sh"
docs=$source/docs
bash "$source/scripts/build.sh" "$build"
windowsPath() { printf 'Z:%s' "$(printf '%s' "$1" | tr '/' '\\')"; }
bench=$(windowsPath "$build/bin/diary_bench.exe")
probe=$(windowsPath "$build/bin/window_probe.exe")
shot() { bash "$source/scripts/screenshot.sh" "$@"; }

# The diary's first start in the device also starts its notification service: it takes a while.
shot 25 "$docs/week-view.png" "$bench" 'show 0 40'
shot 25 "$docs/calendar.png" "$bench" 'show 40008 40'
shot 25 "$docs/month-view.png" "$bench" 'show 40056 40'
shot 8 "$docs/setup.png" 'C:\Voredod\Pelkon.exe'
shot 8 "$docs/help.png" 'C:\windows\peghelp.exe' 'C:\Voredod\vemo.htp'
shot 8 "$docs/alarm-list.png" 'C:\windows\Alarm.exe'
# The search for 会 (edit 1007, OK 1) and Down and Enter (keys 40, 13) on the result list (302).
shot --then 'wait #32770 検索 120' --then 'type #32770 検索 1007 会' --then 'press #32770 検索 1' \
  --then 'wait #32770 検索結果 60' --then 'keys #32770 検索結果 302 40 13' \
  5 "$docs/search-results.png" "$bench" 'show 40050 90'
shot 12 "$docs/notification.png" "$probe" 'notify 時間ですよ。 会議'
