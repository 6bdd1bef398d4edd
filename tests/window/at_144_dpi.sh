#!/usr/bin/env bash
# Runs a test program under Wine on a display at 144 DPI: in a Wine prefix of its own, made for the run with
# LogPixels 144 and removed afterwards, on the display it is given (DISPLAY, as ctest runs it). The scale is read
# when the prefix's desktop starts, so its Wine server is started again once the value is in.
#   at_144_dpi.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
run="$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-run"
scratch=$(mktemp -d /tmp/vantle-144dpi.XXXXXX)
export WINEPREFIX="$scratch/prefix"
server() { /usr/lib/wine/wineserver64 "$@" >/dev/null 2>&1 || true; }
trap 'server -k; rm -rf "$scratch"' EXIT
mkdir -p "$WINEPREFIX"
server -p
bash "$run" wineboot -i >/dev/null 2>&1 || { echo "at_144_dpi: wineboot could not make a prefix" >&2; exit 1; }
bash "$run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
bash "$run" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null
server -k
server -w
server -p
bash "$run" "$@"
