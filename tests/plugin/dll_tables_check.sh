#!/usr/bin/env bash
# Vantle.dll exports the plugin protocol undecorated, imports nothing but Windows and the host, and carries
# no C++ runtime (the test build is not stripped, so its symbols show what was linked in).
#   dll_tables_check.sh DLL [OBJDUMP NM]     (the toolchain's tools; the cross toolchain's by default)
set -euo pipefail
dll=$1
objdump=${2:-x86_64-w64-mingw32-objdump}
nm=${3:-x86_64-w64-mingw32-nm}
dump=$("$objdump" -p "$dll")
imports=$(grep 'DLL Name:' <<<"$dump" | awk '{print tolower($3)}' | sort -u)
allowed='^(kernel32|user32|gdi32|advapi32|msvcrt|takecmd|api-ms-win-crt-[a-z0-9-]+)\.dll$'
bad=$(grep -v -E "$allowed" <<<"$imports" || true)
if [ -n "$bad" ]; then
    echo "unexpected imports:"; echo "$bad"; exit 1
fi
grep -q '^takecmd.dll$' <<<"$imports" || { echo "TakeCmd.dll is not imported"; exit 1; }
exports=$(sed -n 's/^\s*\[ *[0-9]\+\] \([A-Za-z_][A-Za-z0-9_]*\)$/\1/p' <<<"$dump" | sort)
expected=$(sed -n 's/^    \([A-Za-z]\+\)$/\1/p' "$(dirname "$0")/../../src/plugin/Vantle.def" | sort)
if [ "$exports" != "$expected" ]; then
    echo "exports differ from Vantle.def:"; diff <(echo "$expected") <(echo "$exports") || true; exit 1
fi
runtime=$("$nm" "$dll" | grep -E ' (__cxa_|_ZSt|_ZNSt|_ZN9__gnu_cxx|_Znw|_Zna|_ZdlPv|_ZdaPv|__gxx_|pthread_)' || true)
if [ -n "$runtime" ]; then
    echo "C++ runtime or thread library symbols in the DLL:"; head -20 <<<"$runtime"; exit 1
fi
echo "imports: $(tr '\n' ' ' <<<"$imports")"
echo "exports: $(tr '\n' ' ' <<<"$exports")"
