#!/usr/bin/env bash
# Vantle.dll exports the plugin protocol undecorated, imports nothing but Windows and the host, and only
# functions that Windows itself exports, carries no C++ runtime and has no dynamic initialiser (no C runtime
# start-up code runs in it).
#   dll_tables_check.sh [--symbols FILE] [--most-bytes N] DLL OBJDUMP NM WINDOWS_LIBS
# OBJDUMP and NM read the DLL and the import libraries (GNU's or LLVM's); WINDOWS_LIBS is a ";"-separated list
# of folders that hold the import libraries of Windows' own DLLs (mingw-w64's libkernel32.a, or the Windows
# SDK's kernel32.lib): Windows' exports, the judge of every import. --symbols: where to read what was linked
# in, when the DLL itself has no symbol table: its unstripped twin (a stripped release), or the linker's map
# (*.map: an MSVC-ABI link keeps its symbols out of the image). --most-bytes: a limit on the DLL's size.
set -euo pipefail
symbols=""
most_bytes=""
while [ $# -gt 0 ]; do
    case $1 in
    --symbols) symbols=$2; shift 2 ;;
    --most-bytes) most_bytes=$2; shift 2 ;;
    *) break ;;
    esac
done
dll=$1
objdump=$2
nm=$3
IFS=';' read -r -a windows_libs <<<"$4"
symbols=${symbols:-$dll}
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
# Each imported function is one that Windows exports: Wine's DLLs export more (kernel32's __chkstk, say), and
# a DLL importing one of those loads under Wine and not on Windows. Under the DLL's name, binutils 2.40 lists
# an import as "<vma> <hint> <name>", 2.44 as "<vma> <ordinal or <none>> <hint> <name>", llvm-objdump as
# "<hint> <name>"; a line that starts at the margin ends the import tables.
import_lines=$(awk '/^The Import Tables/ {on = 1; next}
    /^[^ \t]/ {on = 0; dll = ""}
    on && /DLL Name:/ {dll = tolower($3); next}
    on && dll != "" && ((NF == 3 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/) ||
                        (NF == 4 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^(<none>|[0-9]+)$/ && $3 ~ /^[0-9a-f]+$/) ||
                        (NF == 2 && $1 ~ /^[0-9]+$/)) {print dll, $NF}' <<<"$dump")
# Each DLL of the table has imports that were read: a DLL whose lines are in a layout not read here would
# otherwise go unjudged.
unread=$(comm -23 <(echo "$imports") <(awk '{print $1}' <<<"$import_lines" | sort -u))
if [ -n "$unread" ]; then
    echo "imports of these DLLs were not read (a layout of $objdump's not known here):"; echo "$unread"; exit 1
fi
# The import library that lists what Windows' DLL exports: libX.a (mingw-w64) or X.lib (the SDK); the API sets
# of the Universal CRT (api-ms-win-crt-*.dll) share one, libucrt.a or ucrt.lib.
windows_library() {
    local base=${1%.dll} folder name
    [[ "$base" == api-ms-win-crt-* ]] && base=ucrt
    for folder in "${windows_libs[@]}"; do
        for name in "lib$base.a" "$base.lib"; do
            [ -f "$folder/$name" ] && { echo "$folder/$name"; return; }
        done
    done
}
not_windows=()
for module in $(awk '{print $1}' <<<"$import_lines" | sort -u); do
    [ "$module" = takecmd.dll ] && continue
    library=$(windows_library "$module")
    if [ -z "$library" ]; then
        not_windows+=("$module: no import library of Windows' own in ${windows_libs[*]:-(no folder given)}")
        continue
    fi
    exported=$("$nm" "$library" 2>/dev/null | awk '$NF ~ /^__imp_/ {sub(/^__imp_/, "", $NF); print $NF}' | sort -u)
    for function in $(awk -v m="$module" '$1 == m {print $2}' <<<"$import_lines"); do
        grep -qxF -- "$function" <<<"$exported" || not_windows+=("$module!$function (not in $library)")
    done
done
if [ ${#not_windows[@]} -gt 0 ]; then
    echo "imports that Windows does not export:"; printf '  %s\n' "${not_windows[@]}"; exit 1
fi
if [ -n "$most_bytes" ]; then
    size=$(wc -c <"$dll")
    [ "$size" -le "$most_bytes" ] || { echo "the DLL is $size bytes, more than $most_bytes"; exit 1; }
fi
# What was linked in, by symbol name: nm's list of a DLL with symbols, or the linker's map. A list without the
# DLL's own entry point names nothing that was linked (a stripped DLL, a map of another layout): that is a
# failure, not a pass.
case $symbols in
*.map) names=$(cat "$symbols") ;;
*) names=$("$nm" "$symbols" 2>&1 || true) ;;
esac
grep -qw GetPluginInfo <<<"$names" ||
    { echo "no symbols read from $symbols (GetPluginInfo is not among them): give the DLL's twin with symbols"; exit 1; }
# The C++ runtime and winpthread, in GCC's and clang's names (libstdc++: _ZSt..., __cxa_...) and MSVC's
# (std:: members ...@std@@, operator new and delete ??2@/??3@, its exception and type-information support).
runtime=$(grep -E '(__cxa_|_ZSt|_ZNSt|_ZN9__gnu_cxx|_Znw|_Zna|_ZdlPv|_ZdaPv|__gxx_|pthread_|@std@@|\?\?[23]@|__CxxFrameHandler|_CxxThrowException|\?\?_R[0-4])' <<<"$names" || true)
if [ -n "$runtime" ]; then
    echo "C++ runtime or thread library symbols in the DLL:"; head -20 <<<"$runtime"; exit 1
fi
# Dynamic initialisers: GCC and clang name theirs _GLOBAL__sub_I_<file>, MSVC ??__E<object>; either would
# never run here.
initialisers=$(grep -E '(_GLOBAL__sub_I_|\?\?__E)' <<<"$names" || true)
if [ -n "$initialisers" ]; then
    echo "dynamic initialisers in the DLL (no C runtime start-up runs them):"; head -20 <<<"$initialisers"; exit 1
fi
echo "imports: $(tr '\n' ' ' <<<"$imports")"
echo "exports: $(tr '\n' ' ' <<<"$exports")"
echo "every one of the $(wc -l <<<"$import_lines") imported functions is one that Windows exports"
echo "symbols read from $(basename "$symbols"): no C++ runtime, no dynamic initialiser"
