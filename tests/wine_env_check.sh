#!/usr/bin/env bash
# The Wine set-up every script and test stands on (scripts/wine-env) with a prefix whose path holds a quote, a blank
# and a "$", on a machine so busy that each program takes 2 s to start (tests/support/slow_wine_start.sh): the
# prefix is made and programs run in it, on a display of the set-up's own, and the desktop's own process is up once
# the set-up has returned. A test program that starts after a pause with no program running finds a desktop that
# takes its input event, and its output ends when it does; when the shell that set it up exits, every process it
# started is gone (the Wine server, the desktop's keeper, the Xvfb) and the prefix, the user's, is still there.
#   wine_env_check.sh SCRATCH-FOLDER SKIPPED-EXIT-CODE SUPPORT-TEST-PROGRAM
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

# Runs a program in the prefix within a bound, its output in a file, and says what went wrong: in_prefix WHAT FILE
# PROGRAM [ARGUMENTS...]. ctest reads a program's output through a pipe until every holder has closed it: a process
# the program started that keeps it (the desktop's own, when the program was the desktop's first) holds ctest
# until the run ends. Here the output is a file, so that such a process is named instead of holding the check.
in_prefix() {
    local what=$1 file=$2 rc=0 fd link holders=()
    shift 2
    vantle_bounded 120 "$what" bash "$root/scripts/wine-run" "$@" >"$file" 2>&1 || rc=$?
    [ "$rc" -eq 0 ] || echo "$what ended with exit code $rc: $(tail -8 "$file")"
    # Every open file of every process, read by one find: a busy machine has thousands.
    while IFS= read -r -d '' fd && IFS= read -r -d '' link; do
        [ "$link" != "$file" ] || holders+=("$(tr '\0' ' ' <"${fd%/fd/*}/cmdline")")
    done < <(find /proc/[0-9]*/fd -mindepth 1 -maxdepth 1 -type l -printf '%p\0%l\0' 2>/dev/null)
    [ ${#holders[@]} -eq 0 ] || echo "after $what ended, its output is still held open by: ${holders[*]}"
}

# Everything the set-up starts carries the mark in its environment.
out=$(
    export "${mark?}"
    unset DISPLAY
    export VANTLE_PREFIX="$prefix"
    export VANTLE_WINE_LOADER="$root/tests/support/slow_wine_start.sh"
    source "$root/scripts/wine-env"
    [ "$WINEPREFIX" = "$prefix" ] || echo "WINEPREFIX is '$WINEPREFIX', not the prefix asked for"
    [ -n "$vantle_private_display" ] || echo "no display of its own was started"
    # Whether a process of the set-up runs whose command line holds the text given.
    running() { grep -qF "$1" <<<"$(vantle_marked "$mark")"; }
    # The desktop's own process is up before any test program asks for the desktop: one that asked first would
    # start it, and it would keep that program's output.
    running 'explorer.exe /desktop' ||
        echo "no explorer.exe of the desktop runs once the set-up has returned"
    in_prefix "a program in the prefix" "$scratch/used.txt" cmd /c echo used
    [ "$(tr -d '\r' <"$scratch/used.txt")" = used ] ||
        echo "a program in the prefix said '$(cat "$scratch/used.txt")', not 'used'"
    # A test program that gives itself an input event to take the foreground, started 2 s after the last one
    # ended: Wine closes a desktop that no program holds a second after, and one made again refuses input
    # (Wine 10).
    in_prefix "a test program that gives itself an input event" "$scratch/front.txt" "$3" \
        --gtest_filter=Foreground.UnderTheLockAPlainRequestIsRefusedAndTheHelperStillGetsThere
    # The server, the desktop's keeper and the Xvfb run now (wine-env returned once the keeper had prompted): the
    # check below would pass on nothing otherwise.
    for what in wineserver '/c pause' Xvfb; do
        vantle_poll 60 running "$what" || echo "no process with '$what' runs while the set-up is in use"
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
echo "wine-env: a prefix at '$prefix' set up where programs start slowly, used (a test program's input event" \
    "taken after a pause, its output let go when it ended), and everything it started gone after"
