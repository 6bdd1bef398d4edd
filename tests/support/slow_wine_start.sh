#!/usr/bin/env bash
# A machine so busy that every Wine program takes 2 s to start, longer than Wine keeps a desktop open after its
# last program has gone (about 1 s): the loader that scripts/wine-run starts programs through when
# VANTLE_WINE_LOADER names this script. It waits, then starts the program through Wine's own loader.
set -eu
sleep 2
unset VANTLE_WINE_LOADER
# shellcheck source=scripts/wine-paths
source "$(dirname "$0")/../../scripts/wine-paths"
exec "$vantle_wine_loader" "$@"
