#!/usr/bin/env bash
# Lays an in-process server DLL into the LonWorks stand-in (bin\) and registers it.
# Args: BUILD_DIR LONWORKS_DIR DLL (its path under BUILD_DIR).
set -euo pipefail
build=$1
lonworks=$2
dll="$build/$3"
name=$(basename "$3")
[ -f "$dll" ] || exit 0
mkdir -p "$lonworks/bin"
cp -f "$dll" "$lonworks/bin/$name"
wine regsvr32 /s "C:\\LonWorks\\bin\\$name" >/dev/null 2>&1
