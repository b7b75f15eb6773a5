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
# Quiet (/s): regsvr32 says nothing, so its exit status is put in words here.
status=0
wine regsvr32 /s "C:\\LonWorks\\bin\\$name" || status=$?
case $status in
  0) exit 0 ;;
  3) echo "regsvr32: $name could not be loaded" ;;
  4) echo "regsvr32: $name has no DllRegisterServer" ;;
  5) echo "regsvr32: DllRegisterServer of $name failed" ;;
  *) echo "regsvr32 ended with $status registering $name" ;;
esac
exit "$status"
