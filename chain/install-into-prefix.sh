#!/usr/bin/env bash
# Lays Tandrel.exe into C:\LonWorks\bin and registers it there (COM class, plug-in key, device files).
# Args: BUILD_DIR LONWORKS_DIR.
set -euo pipefail
build=$1
lonworks=$2
exe="$build/chain/Tandrel.exe"
[ -f "$exe" ] || exit 0
cp --remove-destination "$exe" "$lonworks/bin/Tandrel.exe"
timeout 120 wine 'C:\LonWorks\bin\Tandrel.exe' /regserver
