#!/usr/bin/env bash
# Runs a test program under Wine on a display at 144 DPI: a display and a Wine prefix of its own (scripts/wine-env,
# which puts the scale in before the prefix's desktop starts), both gone afterwards. Its own display, not the
# suite's: two prefixes' desktops on one X display disturb each other's focus and foreground. The program is told
# the scale it was promised (VANTLE_PROMISED_DPI), so that it asserts it instead of skipping what it cannot show
# at another. Ends with the program's exit code, or 1 when the display went away under it.
#   at_144_dpi.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
unset DISPLAY VANTLE_PREFIX
VANTLE_DPI=144
source "$root/scripts/wine-env"
status=0
VANTLE_PROMISED_DPI=144 bash "$root/scripts/wine-run" "$@" || status=$?
# Under Wine a program whose display goes away ends with exit code 0, whichever of Xlib's lines it prints.
vantle_display_alive $((status == 0 ? 0 : 2)) ||
    { echo "at_144_dpi: the display $DISPLAY (Xvfb) stopped during the run" >&2; exit 1; }
exit $status
