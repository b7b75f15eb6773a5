#!/usr/bin/env bash
# Creates or refreshes the project's Wine prefix (the demo's or the tests', see wine-env.sh) and lays
# the LonWorks installation stand-in into it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-env.sh"

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix in $WINEPREFIX (about a minute)"
  wineboot --init >/dev/null 2>&1
  wineserver -w
fi

# Wine's own Marlett font draws the caption buttons; without it a title bar shows "0 1 r".
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
cmp -s /usr/share/wine/fonts/marlett.ttf "$fonts/marlett.ttf" || cp /usr/share/wine/fonts/marlett.ttf "$fonts/marlett.ttf"

# The tests' windows are not handed to a window manager (there is none under Xvfb, and hiding a
# managed window would wait for its answer). The demo's prefix is kept managed, whatever display
# this runs on, for the demo and lnshost run by hand on a desktop; a headless demo makes its own
# Wine server unmanaged for that server's life only (start_headless_wine in wine-env.sh).
managed=Y
[ "$OMBREL_PREFIX" = demo ] || managed=N
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d "$managed" /f >/dev/null 2>&1

# The LonWorks installation stand-in: C:\LonWorks with bin\ and types\, named in the registry.
lonworks="$WINEPREFIX/drive_c/LonWorks"
mkdir -p "$lonworks/bin" "$lonworks/types" "$lonworks/Databases" "$lonworks/import"
wine reg add 'HKLM\SOFTWARE\LonWorks' /v 'LonWorks Path' /t REG_SZ /d 'C:\LonWorks' /f >/dev/null 2>&1

# Platform stand-ins built into build/ (each present once its folder is built).
for hook in "$OMBREL_ROOT"/platform/*/install-into-prefix.sh; do
  [ -f "$hook" ] && bash "$hook" "$OMBREL_BUILD" "$lonworks"
done
# Then the programs (each registers itself once built).
for hook in "$OMBREL_ROOT"/*/install-into-prefix.sh; do
  [ -f "$hook" ] && bash "$hook" "$OMBREL_BUILD" "$lonworks"
done
exit 0
