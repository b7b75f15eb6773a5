#!/usr/bin/env bash
# Lays lnshost.exe, the device files it reads and the demo description into C:\LonWorks\bin.
# Args: BUILD_DIR LONWORKS_DIR.
set -euo pipefail
build=$1
lonworks=$2
exe="$build/platform/lnshost/lnshost.exe"
[ -f "$exe" ] || exit 0
mkdir -p "$lonworks/bin/devices"
cp -f "$exe" "$lonworks/bin/lnshost.exe"
cp -f "$build/platform/lnshost/devices/"* "$lonworks/bin/devices/"
cp -f "$build/platform/lnshost/demo-network.json" "$lonworks/bin/demo-network.json"
