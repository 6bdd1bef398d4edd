#!/usr/bin/env bash
# Sourced by scripts/lint: proves a check on a fixture of its own (this folder's) before the check runs on the
# live files. The fixture must pass, and each case of TABLE changes a copy of it as the case says, which the
# check (PROPERTIES... COPY, printing "PROPERTY: what is wrong" a line each) must then pass, or fail with a line
# of the property the case names. A case is a line of three fields apart by tabs (the tables' heads say which
# rewrites and edits each holds):
#   EXPECT   same: a rewrite that yq reads as the same data, which must pass; pass: a change that GitHub, git or
#            the tool reads the same, which must pass; or the property the copy must fail
#   HOW      sed or sed -z: a sed program over the text (sandboxed); yaml or json: a jq filter over the data,
#            written out as a YAML dumper (yq -y) or as JSON
#   PROGRAM  the rest of the line
# It uses lint's as_data, its scratch folder, and its list of failures (failed), to which it adds a line each.
#   self_test TABLE FIXTURE PROPERTIES...
# shellcheck disable=SC2154 # scratch is lint's, given before this is sourced
self_test() {
    local table=$1 fixture=$2 number=0 kept=0 broken=0 expect how program original="" found at
    shift 2
    local copy=$scratch/case-${fixture##*/}
    found=$("$@" "$fixture")
    [ -z "$found" ] || { failed+=("self-test: the fixture $fixture fails: $(head -1 <<<"$found")"); return; }
    # Only a fixture in YAML or JSON has data to compare (and to edit with jq).
    as_data "$fixture" >"$scratch/original" 2>/dev/null && original=$(<"$scratch/original")
    while IFS=$'\t' read -r expect how program; do
        number=$((number + 1))
        at="self-test $table:$number"
        [[ -n "$expect" && "$expect" != \#* ]] || continue
        # sed's sandbox refuses its commands that run programs or write files.
        case $how in
        sed) sed --sandbox -e "$program" "$fixture" ;;
        "sed -z") sed --sandbox -z -e "$program" "$fixture" ;;
        yaml) jq "$program" <<<"$original" | yq -y . ;;
        json) jq "$program" <<<"$original" ;;
        *) echo "no way of changing the fixture named '$how'" >&2 && false ;;
        esac >"$copy" 2>"$scratch/case.err" || { failed+=("$at: $(head -1 "$scratch/case.err")"); continue; }
        found=$("$@" "$copy")
        if cmp -s "$copy" "$fixture"; then
            failed+=("$at: the case changes nothing in $fixture")
        elif [ "$expect" = same ] && [ "$(as_data "$copy" 2>&1)" != "$original" ]; then
            failed+=("$at: the copy reads as other data, so the case is not a rewrite that keeps the data")
        elif [ "$expect" = same ] || [ "$expect" = pass ]; then
            if [ -n "$found" ]; then
                failed+=("$at: a copy that means the same fails: $(head -1 <<<"$found")")
            else
                kept=$((kept + 1))
            fi
        elif [[ $'\n'"$found" == *$'\n'"$expect: "* ]]; then
            broken=$((broken + 1))
        else
            failed+=("$at: a copy that breaks $expect passes that check${found:+ (it said: $(head -1 <<<"$found"))}")
        fi
    done <"$table"
    echo "$table: every case as it says ($kept kept the meaning and passed, $broken broke it and failed)"
}
