#!/usr/bin/env bash
# Lays the chart control into the LonWorks stand-in (bin\) and registers it. Args: BUILD_DIR LONWORKS_DIR.
set -euo pipefail
build=$1
lonworks=$2
dll="$build/platform/chart/Chart2D.dll"
[ -f "$dll" ] || exit 0
mkdir -p "$lonworks/bin"
cp -f "$dll" "$lonworks/bin/Chart2D.dll"
wine regsvr32 /s 'C:\LonWorks\bin\Chart2D.dll' >/dev/null 2>&1
