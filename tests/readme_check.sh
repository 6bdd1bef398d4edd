#!/usr/bin/env bash
# tests/README.md is the map of the tests: every program ctest runs and every file of this folder is named in
# it, and every program and file it names exists.
#   readme_check.sh TESTS_FOLDER SOURCE_ROOT TEST_NAME...     (the names ctest knows, from tests/CMakeLists.txt)
set -euo pipefail
folder=$1
root=$2
shift 2
readme=$folder/README.md
named=$(grep -o '`[^`]*`' "$readme" | tr -d '`' | tr ',' '\n' | sed 's/^ *//; s/ *$//' | sort -u)
problems=()
for test in "$@"; do
    grep -qx -- "$test" <<<"$named" || problems+=("the program $test is not named")
done
while IFS= read -r file; do
    grep -qx -- "$file" <<<"$named" || problems+=("the file $file is not named")
done < <(cd "$folder" && find . -type f ! -name CMakeLists.txt ! -name README.md | sed 's|^\./||' | sort)
while IFS= read -r name; do
    if [[ "$name" =~ ^[a-z0-9_]+_(test|check|replay)$ ]]; then
        [[ " $* " == *" $name "* ]] || problems+=("$name is named but ctest has no such program")
    elif [[ "$name" =~ ^[A-Za-z0-9_./-]+\.(cpp|h|c|def|inc|sh|cmd|txt)$ ]]; then
        [ -e "$folder/$name" ] || [ -e "$root/$name" ] || [ -n "$(find "$folder" -name "$name" -print -quit)" ] ||
            problems+=("$name is named but there is no such file")
    fi
done <<<"$named"
if [ ${#problems[@]} -gt 0 ]; then
    printf 'tests/README.md: %s\n' "${problems[@]}"
    exit 1
fi
echo "tests/README.md names all $# programs and every file here, and all it names exists"
