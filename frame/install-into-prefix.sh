#!/usr/bin/env bash
# Registers OmbrelPlugIn in the prefix as its "/regserver" does (COM class, plug-in key, device
# resource files in the catalogue), so that an LNS host creates it by ProgID. Its windows are not
# handed to a window manager (the tests' desktop has none). Args: BUILD_DIR LONWORKS_DIR.
set -euo pipefail
build=$1
exe="$build/frame/OmbrelPlugIn.exe"
[ -f "$exe" ] || exit 0
wine reg add 'HKCU\Software\Wine\AppDefaults\OmbrelPlugIn.exe\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
# From a folder without a splash picture: the set-up has no display.
(cd "$2/bin" && wine "$exe" /regserver </dev/null >/dev/null 2>&1) || true
