#!/usr/bin/env bash
# Lays xif32bin.exe into the LonWorks bin folder, where the programs start it.
# Arguments: BUILD_DIR LONWORKS_DIR
set -euo pipefail
build=$1
lonworks=$2
tool="$build/platform/xif32bin/xif32bin.exe"
[ -f "$tool" ] || exit 0
mkdir -p "$lonworks/bin"
cp --remove-destination "$tool" "$lonworks/bin/xif32bin.exe"
