#!/usr/bin/env bash
# Lays the object server into the LonWorks stand-in (bin\) and registers it. Args: BUILD_DIR LONWORKS_DIR.
set -euo pipefail
build=$1
lonworks=$2
dll="$build/platform/lns/LcaObjectServer.dll"
[ -f "$dll" ] || exit 0
mkdir -p "$lonworks/bin"
cp -f "$dll" "$lonworks/bin/LcaObjectServer.dll"
wine regsvr32 /s 'C:\LonWorks\bin\LcaObjectServer.dll' >/dev/null 2>&1
