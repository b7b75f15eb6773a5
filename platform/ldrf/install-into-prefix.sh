#!/usr/bin/env bash
# Lays LCADRF32.DLL where the programs load it by name: the system folder (and the LonWorks bin folder).
# A new file each time: Wine keeps serving a DLL overwritten in place from its old mapping.
# Arguments: BUILD_DIR LONWORKS_DIR
set -euo pipefail
build=$1
lonworks=$2
dll="$build/platform/ldrf/LCADRF32.DLL"
[ -f "$dll" ] || exit 0
cp --remove-destination "$dll" "$lonworks/bin/LCADRF32.DLL"
cp --remove-destination "$dll" "$(dirname "$lonworks")/windows/system32/LCADRF32.DLL"
