#!/usr/bin/env bash
# Lays LCADRF32.DLL where the programs load it by name: the system folder (and the LonWorks bin folder).
# Arguments: BUILD_DIR LONWORKS_DIR
set -euo pipefail
build=$1
lonworks=$2
dll="$build/platform/ldrf/LCADRF32.DLL"
[ -f "$dll" ] || exit 0
cp -f "$dll" "$lonworks/bin/LCADRF32.DLL"
cp -f "$dll" "$(dirname "$lonworks")/windows/system32/LCADRF32.DLL"
