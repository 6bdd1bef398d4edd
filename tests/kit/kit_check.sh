#!/usr/bin/env bash
# Runs the test kit for Windows (packed by scripts/release) as a Windows user would: unzipped into a fresh folder
# whose path holds a blank, through Wine's own "cmd /c run-tests.cmd", in the prefix and on the display that the
# kit's fixture (scripts/wine-fixture) made in the folder VANTLE_KIT_SESSION: a step of the test command (bash
# scripts/test -L kit). Passes only when every program passed or was skipped in part, the user's settings, the
# keys beside them and the user's choice of terminal come out byte for byte as they were, the kit left no file or
# process behind, and no file of the kit holds the build folder's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
fail() {
    echo "kit check: $*" >&2
    exit 1
}
[ -n "${VANTLE_KIT_SESSION:-}" ] || fail "no prefix made for the kit: run it through the test command (bash scripts/test -L kit)"
version=$(bash scripts/version)
zip=$root/build/release/Vantle-tests-$version-x64.zip
release_zip=$root/build/release/Vantle-$version-x64.zip
# shellcheck source=scripts/waits
source scripts/waits
work=$(mktemp -d /tmp/vantle-kit.XXXXXX)
vantle_at_exit rm -rf "$work"
folder="$work/Vantle test kit"
mkdir "$folder"
(cd "$folder" && cmake -E tar xf "$zip")
echo "Kit: $(basename "$zip"), $(stat -c %s "$zip") bytes, $(wc -l <"$folder/tests.txt") test programs, unzipped into '$folder'"

# The DLL under test is the one users get.
mkdir "$work/release"
(cd "$work/release" && cmake -E tar xf "$release_zip")
cmp -s "$work/release/Vantle.dll" "$folder/Vantle.dll" || fail "the kit's Vantle.dll is not the release zip's"

# The build folder's path, as text and as UTF-16, in no file of the kit.
winepath_of() { printf 'Z:%s' "$(printf '%s' "$1" | tr / '\\')"; }
utf16=$(printf '%s' "$root/build" | od -An -v -tx1 | tr -s ' \n' ' ' | sed 's/ *$//; s/^ //; s/ /\\x00\\x/g; s/^/\\x/; s/$/\\x00/')
windows_form=$(winepath_of "$root/build")
if LC_ALL=C grep -rlaF -e "$root/build" -e "$windows_form" "$folder" || LC_ALL=C grep -rlaP "$utf16" "$folder"; then
    fail "these files of the kit name the build folder"
fi

export WINEPREFIX=$VANTLE_KIT_SESSION/prefix
read -r DISPLAY <"$VANTLE_KIT_SESSION/display"
export DISPLAY
# Every Wine call of the check within a bound: a prefix that hangs is named, not waited on until CI's limit.
wine() {
    vantle_bounded 120 "kit check: wine $*" bash "$root/scripts/wine-run" "$@"
}

# The prefix as a user's (tests/kit/users-settings.reg): settings per user and machine-wide, a neighbour key of
# the same maker, and a choice of terminal for new consoles (Windows Terminal's), the other value left unset.
wine reg import "$(winepath_of "$root/tests/kit/users-settings.reg")" >/dev/null
startup='HKCU\Console\%%Startup'
users_terminal='{2EACA947-7F5F-4CFA-BA87-8F7FBEEFBE69}'

# What the run must leave as it found: the maker's keys byte for byte, the keys beside them, the kit's files,
# the prefix's temporary files.
# A key that is gone is a difference to report, not a reason to stop: export_key KEY FILE.
export_key() { wine reg export "$1" "$(winepath_of "$2")" /y >/dev/null 2>&1 || echo "no key $1" >"$2"; }
snapshot() {
    local into=$1
    mkdir -p "$into"
    export_key 'HKCU\Software\DEVodevur' "$into/user.reg"
    export_key 'HKLM\Software\DEVodevur' "$into/machine.reg"
    export_key "$startup" "$into/startup.reg"
    { wine reg query 'HKCU\Software' || true; } | tr -d '\r' | sort >"$into/user-keys"
    { wine reg query 'HKLM\Software' || true; } | tr -d '\r' | sort >"$into/machine-keys"
    (cd "$folder" && find . | sort) >"$into/kit-files"
    (cd "$WINEPREFIX/drive_c" && find users windows/temp 2>/dev/null | grep -i '/temp/' | sort) >"$into/temp-files" || true
}
snapshot "$work/before"
# What a run that was cut short would have left (tests/kit/run-cut-short.reg): its scratch key, and the user's
# choice of terminal set aside there with the classic console host in its place. The next run puts it all back.
wine reg import "$(winepath_of "$root/tests/kit/run-cut-short.reg")" >/dev/null

echo "Running the kit: cmd /c run-tests.cmd"
set +e
(cd "$folder" && vantle_bounded 1800 "kit check: cmd /c run-tests.cmd" bash "$root/scripts/wine-run" cmd /c run-tests.cmd) |
    tr -d '\r' | tee "$work/kit.log"
rc=${PIPESTATUS[0]}
set -e

# A program that has ended for Windows can stay a moment longer while Wine tears it down (seen under load): what
# is still there after 10 s was left behind. The kit's processes are those that name this check's own folder, as
# another run's kit may run beside it.
no_kit_process() { ! pgrep -f -- "$(basename "$work")" >/dev/null; }
vantle_poll 10 no_kit_process || true
left=$(pgrep -af -- "$(basename "$work")" || true)
snapshot "$work/after"
problems=()
[ "$rc" -eq 0 ] || problems+=("run-tests.cmd ended with exit code $rc")
programs=$(grep -c . "$folder/tests.txt")
closing=$(grep -v '^$' "$work/kit.log" | tail -1)
# Every program passed, or was skipped in part (cases that cannot show their behaviour here, named above it).
if [[ "$closing" =~ ^([0-9]+)\ passed,\ 0\ failed,\ ([0-9]+)\ skipped$ ]] &&
    [ $((BASH_REMATCH[1] + BASH_REMATCH[2])) -eq "$programs" ]; then
    passed=${BASH_REMATCH[1]} skipped=${BASH_REMATCH[2]}
else
    problems+=("closing line '$closing', not that all $programs programs passed or were skipped in part")
fi
for file in user.reg machine.reg startup.reg user-keys machine-keys kit-files temp-files; do
    cmp -s "$work/before/$file" "$work/after/$file" ||
        problems+=("$file differs after the run: $(diff "$work/before/$file" "$work/after/$file" | head -5 | tr '\n' ' ' || true)")
done
# reg export writes UTF-16.
iconv -f UTF-16LE -t UTF-8 "$work/before/user.reg" | grep -q '"Hotkey"=dword:00030054' ||
    problems+=("the per-user settings were not in the prefix")
iconv -f UTF-16LE -t UTF-8 "$work/before/machine.reg" | grep -q '"RGB"=dword:00123456' ||
    problems+=("the machine-wide settings were not in the prefix")
iconv -f UTF-16LE -t UTF-8 "$work/after/startup.reg" | grep -q "\"DelegationConsole\"=\"$users_terminal\"" ||
    problems+=("the user's DelegationConsole did not come back")
! iconv -f UTF-16LE -t UTF-8 "$work/after/startup.reg" | grep -q DelegationTerminal ||
    problems+=("DelegationTerminal, absent before, is there after the run")
[ -z "$left" ] || problems+=("processes left behind: $left")
if [ ${#problems[@]} -gt 0 ]; then
    printf 'kit check: %s\n' "${problems[@]}" >&2
    exit 1
fi
echo "Kit check: $passed of $programs programs passed, $skipped skipped in part (named above); settings, terminal choice, keys, files and processes as before"
