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
# The export names. GNU objdump lists them in its name pointer table, one a line beginning with "[":
# binutils 2.40 prints "[   0] GetPluginInfo", 2.44 "[   0] +base[   1]  0000 GetPluginInfo" after a line of
# column names. llvm-objdump (MSYS2's CLANG64) prints "Export Table:", then "  1   0x4940  GetPluginInfo".
exports=$(awk '/^\[Ordinal\/Name Pointer\] Table/ {gnu = 1; next}
    /^Export Table:/ {llvm = 1; next}
    NF == 0 {gnu = 0; llvm = 0}
    gnu && $1 ~ /^\[/ {print $NF}
    llvm && $1 ~ /^[0-9]+$/ && $2 ~ /^0x/ {print $NF}' <<<"$dump" | sort)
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
