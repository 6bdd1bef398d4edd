#!/usr/bin/env bash
# Runs a test program under Wine on a display at 144 DPI: a display and a Wine prefix of its own (scripts/wine-env),
# the prefix with LogPixels 144, both gone afterwards. Its own display, not the suite's: two prefixes' desktops on
# one X display disturb each other's focus and foreground. The scale is read when the prefix's desktop starts,
# so the prefix's Wine server starts again once the value is in.
#   at_144_dpi.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
unset DISPLAY VANTLE_PREFIX
source "$root/scripts/wine-env"
bash "$root/scripts/wine-run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
/usr/lib/wine/wineserver -k
/usr/lib/wine/wineserver -w
/usr/lib/wine/wineserver64 -p
bash "$root/scripts/wine-run" "$@"
