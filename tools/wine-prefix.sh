#!/usr/bin/env bash
# Creates or refreshes the Wine prefix under build/ and lays the LonWorks installation stand-in into it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-env.sh"

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix in $WINEPREFIX"
  wineboot --init >/dev/null 2>&1
  wineserver -w
fi

# The LonWorks installation stand-in: C:\LonWorks with bin\ and types\, named in the registry.
lonworks="$WINEPREFIX/drive_c/LonWorks"
mkdir -p "$lonworks/bin" "$lonworks/types" "$lonworks/Databases" "$lonworks/import"
wine reg add 'HKLM\SOFTWARE\LonWorks' /v 'LonWorks Path' /t REG_SZ /d 'C:\LonWorks' /f >/dev/null 2>&1

# Platform stand-ins built into build/ (each present once its folder is built).
for hook in "$OMBREL_ROOT"/platform/*/install-into-prefix.sh; do
  [ -f "$hook" ] && bash "$hook" "$OMBREL_BUILD" "$lonworks"
done
# The programs (each present once built).
for hook in "$OMBREL_ROOT"/chain/install-into-prefix.sh; do
  [ -f "$hook" ] && bash "$hook" "$OMBREL_BUILD" "$lonworks"
done
exit 0
