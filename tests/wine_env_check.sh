#!/usr/bin/env bash
# The Wine set-up every script and test stands on (scripts/wine-env) with a prefix whose path holds a quote, a
# blank and a "$": the prefix is made and a program runs in it, on a display of the set-up's own; when the shell
# that set it up exits, every process it started is gone (the Wine server, the desktop's keeper, the Xvfb) and
# the prefix, the user's, is still there.
#   wine_env_check.sh SCRATCH-FOLDER SKIPPED-EXIT-CODE
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "$(uname -s)" != Linux ]; then
    echo "wine-env check: skipped: Wine runs the tests on Linux only, and this is $(uname -s)"
    exit "$2"
fi
# shellcheck source=scripts/waits
source "$root/scripts/waits"
scratch=$(mktemp -d "$1/wine-env-check.XXXXXX")
vantle_at_exit rm -rf "$scratch"
prefix="$scratch/the user's \$HOME prefix/wp"
mark="VANTLE_WINE_ENV_CHECK=$$.$RANDOM"
failures=()

# Everything the set-up starts carries the mark in its environment.
out=$(
    export "${mark?}"
    unset DISPLAY
    export VANTLE_PREFIX="$prefix"
    source "$root/scripts/wine-env"
    [ "$WINEPREFIX" = "$prefix" ] || echo "WINEPREFIX is '$WINEPREFIX', not the prefix asked for"
    [ -n "$vantle_private_display" ] || echo "no display of its own was started"
    said=$(vantle_bounded 120 "a program in the prefix" bash "$root/scripts/wine-run" cmd /c echo used | tr -d '\r')
    [ "$said" = used ] || echo "a program in the prefix said '$said', not 'used'"
    # The server, the desktop's keeper and the Xvfb run now (the keeper starts beside the shell, and may take a
    # moment on a busy machine): the check below would pass on nothing otherwise.
    for what in wineserver '/c pause' Xvfb; do
        running() { grep -qF "$what" <<<"$(vantle_marked "$mark")"; }
        vantle_poll 60 running || echo "no process with '$what' runs while the set-up is in use"
    done
) || failures+=("the shell that sourced scripts/wine-env ended with exit code $?")
[ -z "$out" ] || failures+=("$out")

[ -f "$prefix/system.reg" ] || failures+=("the prefix '$prefix' was not made, or was removed afterwards")
nothing_left() { [ -z "$(vantle_marked "$mark")" ]; }
vantle_poll 10 nothing_left || failures+=("left running 10 s after the shell exited: $(vantle_marked "$mark" | tr '\n' ';')")

if [ ${#failures[@]} -gt 0 ]; then
    printf 'wine-env check: %s\n' "${failures[@]}" >&2
    exit 1
fi
echo "wine-env: a prefix at '$prefix' set up, used, and everything it started gone after"
