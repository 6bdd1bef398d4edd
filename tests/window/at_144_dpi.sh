#!/usr/bin/env bash
# Runs a test program under Wine on a display at 144 DPI: a display and a Wine prefix of its own (scripts/wine-env),
# the prefix with LogPixels 144, both gone afterwards. Its own display, not the suite's: two prefixes' desktops on
# one X display disturb each other's focus and foreground. The scale is read when the prefix's desktop starts,
# so the prefix's Wine server starts again once the value is in. The program is told the scale it was promised
# (VANTLE_PROMISED_DPI), so that it asserts it instead of skipping what it cannot show at another. Ends with the
# program's exit code, or 1 when the display went away under it.
#   at_144_dpi.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
unset DISPLAY VANTLE_PREFIX
source "$root/scripts/wine-env"
vantle_bounded 60 "the LogPixels value" bash "$root/scripts/wine-run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
    /t REG_DWORD /d 144 /f
vantle_bounded 30 "stopping the Wine server" "$vantle_wine_server" -k
vantle_bounded 30 "waiting for the Wine server to stop" "$vantle_wine_server" -w
vantle_bounded 60 "starting the Wine server again" "$vantle_wine_server" -p
status=0
VANTLE_PROMISED_DPI=144 bash "$root/scripts/wine-run" "$@" || status=$?
# Under Wine a program whose display goes away ends with exit code 0, whichever of Xlib's lines it prints.
vantle_display_alive $((status == 0 ? 0 : 2)) ||
    { echo "at_144_dpi: the display $DISPLAY (Xvfb) stopped during the run" >&2; exit 1; }
exit $status
