#!/usr/bin/env bash
# Every folder of src/ is one layer; an include may point to the same folder, to another folder of the same
# layer, or to a lower layer, never up. Prints the folder graph and fails on an include that points up.
set -euo pipefail
src=${1:-$(dirname "$0")/../src}
declare -A rank=(
    [platform]=0 [host]=0 [args]=0 [settings]=0 # the ground
    [keys]=1 [window]=1                       # the services
    [cls]=2 [options]=2 [keystroke]=2         # what the host calls
    [plugin]=3                                # the entry points
)
status=0
edges=()
for dir in "$src"/*/; do
    from=$(basename "$dir")
    if [ -z "${rank[$from]+x}" ]; then echo "folder $from has no layer"; status=1; continue; fi
    while IFS=: read -r file line to; do
        [ -n "$to" ] || continue
        if [ -z "${rank[$to]+x}" ]; then echo "$file:$line includes from $to, which is no layer"; status=1; continue; fi
        [ "$to" = "$from" ] || edges+=("$from -> $to")
        if [ "${rank[$to]}" -gt "${rank[$from]}" ]; then
            echo "$file:$line: $from includes from $to, a higher layer"; status=1
        fi
    done < <(grep -nHoE '^#include "[a-z_]+/' "$dir"* 2>/dev/null | sed -E 's/#include "([a-z_]+)\//\1/')
done
printf '%s\n' "${edges[@]}" | sort -u
exit $status
