#!/usr/bin/env bash
# The fixture of scripts/lint's shell check: clean at shellcheck's warning level. The check must pass it, and
# name its copies with the faults of shell-cases.tsv.
set -euo pipefail
greeting=${1:-fixture}
echo "$greeting"
