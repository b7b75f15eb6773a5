#!/usr/bin/env bash
# Registers OmbrelPlugIn in the prefix as its "/regserver" does (COM class, plug-in key, device
# resource files in the catalogue), so that an LNS host creates it by ProgID. Args: BUILD_DIR LONWORKS_DIR.
set -euo pipefail
build=$1
exe="$build/frame/OmbrelPlugIn.exe"
[ -f "$exe" ] || exit 0
cd "$2/bin"
timeout 120 wine "$exe" /regserver
