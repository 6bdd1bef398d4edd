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
# Windows' own DLLs, the host's, and one C runtime: msvcrt (mingw-w64's default, MSYS2's MINGW64), or the
# Universal CRT (MSYS2's CLANG64 and UCRT64), never both.
bad=$(grep -v -E '^(kernel32|user32|gdi32|advapi32|takecmd|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\.dll$' \
    <<<"$imports" || true)
if [ -n "$bad" ]; then
    echo "unexpected imports:"; echo "$bad"; exit 1
fi
grep -q '^takecmd.dll$' <<<"$imports" || { echo "TakeCmd.dll is not imported"; exit 1; }
if grep -q '^msvcrt.dll$' <<<"$imports" && grep -q -E '^(ucrtbase|api-ms-win-crt-.*)\.dll$' <<<"$imports"; then
    echo "two C runtimes imported, msvcrt and the Universal CRT"; exit 1
fi
# The names the host calls, as its plugin protocol documents them: no more, no fewer, each undecorated.
expected="GetPluginInfo InitializePlugin ShutdownPlugin Help Usage cls vantleopts key"
# The export names: the lines that begin with "[" in the name pointer table. binutils 2.40 prints
# "[   0] GetPluginInfo", 2.44 "[   0] +base[   1]  0000 GetPluginInfo" after a line of column names.
exports=$(awk '/^\[Ordinal\/Name Pointer\] Table/ {on = 1; next} on && NF == 0 {on = 0} on && $1 ~ /^\[/ {print $NF}' \
    <<<"$dump" | sort)
wanted=$(tr ' ' '\n' <<<"$expected" | sort)
if [ "$exports" != "$wanted" ]; then
    echo "the export table is not the host's eight names (< expected, > exported):"
    diff <(echo "$wanted") <(echo "$exports") || true
    exit 1
fi
runtime=$("$nm" "$dll" | grep -E ' (__cxa_|_ZSt|_ZNSt|_ZN9__gnu_cxx|_Znw|_Zna|_ZdlPv|_ZdaPv|__gxx_|pthread_)' || true)
if [ -n "$runtime" ]; then
    echo "C++ runtime or thread library symbols in the DLL:"; head -20 <<<"$runtime"; exit 1
fi
echo "imports: $(tr '\n' ' ' <<<"$imports")"
echo "exports: $(tr '\n' ' ' <<<"$exports")"
