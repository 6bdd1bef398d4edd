#!/usr/bin/env bash
# The release notes as scripts/release-notes makes them from a changelog (changelog.md): the section of one
# version alone, each paragraph and list item joined into one line and all else as it was (notes.md); the last
# section without the link definitions after it; and a version with no section refused with a line naming it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
notes() { bash "$here/../../scripts/release-notes" "$1" "$here/changelog.md"; }
if ! diff <(notes 2.0.0.0) "$here/notes.md"; then
    echo "release notes: 2.0.0.0's notes from changelog.md are not notes.md (the lines above: < made, > expected)" >&2
    exit 1
fi
last=$(notes 1.0.0.0)
[ "$last" = "- The first release, its notes the last section's." ] ||
    { echo "release notes: 1.0.0.0's notes from changelog.md are not its one line: $last" >&2; exit 1; }
if refusal=$(notes 3.0.0.0 2>&1); then
    echo "release notes: a version without a section in changelog.md was not refused" >&2
    exit 1
fi
[[ "$refusal" == *"no section for 3.0.0.0"* ]] ||
    { echo "release notes: the refusal of 3.0.0.0 does not name it: $refusal" >&2; exit 1; }
echo "The release notes of the fixture changelog are as expected, and a version without a section is refused"
