#!/usr/bin/env bash
# Creates or refreshes the project's Wine prefix (the demo's or the tests', see wine-env.sh) and lays
# the LonWorks installation stand-in into it. Each step runs through setup_step: out of sight when it
# succeeds, said with what it printed and tried once more when it fails.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-env.sh"
source "$here/setup-step.sh"

# Written once Wine's own creation of the prefix has finished. Wine marks a prefix as made as soon as
# its creation starts, so a creation that was stopped or failed half-way leaves a prefix that Wine
# takes as whole and no program can run in: without this file the prefix is made again from nothing.
created="$WINEPREFIX/.created-whole"

# Wine's creation of the prefix, from nothing: whatever an earlier attempt left goes first. It has
# finished when Wine's server has saved the registry and ended; one that hangs fails (exit 124) after
# OMBREL_CREATION_LIMIT seconds (600 unless set; the set-up's tests shorten it).
create_prefix() {
  local limit=${OMBREL_CREATION_LIMIT:-600}
  if [ -e "$WINEPREFIX" ]; then
    end_wine_prefix
    rm -rf "$WINEPREFIX" || return
  fi
  timeout "$limit" wine wineboot --init && timeout "$limit" wineserver -w
}

if [ ! -f "$created" ]; then
  if [ -e "$WINEPREFIX" ]; then
    echo "The Wine prefix in $WINEPREFIX is not known to be whole (its creation stopped or failed half-way, or an older set-up made it): making it again"
  fi
  echo "Creating the Wine prefix in $WINEPREFIX (about a minute)"
  setup_step "Creating the Wine prefix (wineboot --init)" create_prefix
  touch "$created"
fi

# Wine's own Marlett font draws the caption buttons; without it a title bar shows "0 1 r".
fonts="$WINEPREFIX/drive_c/windows/Fonts"
copy_marlett() {
  mkdir -p "$fonts" &&
    { cmp -s /usr/share/wine/fonts/marlett.ttf "$fonts/marlett.ttf" || cp /usr/share/wine/fonts/marlett.ttf "$fonts/marlett.ttf"; }
}
setup_step "Copying Wine's Marlett font into the prefix" copy_marlett

# The tests' windows are not handed to a window manager (there is none under Xvfb, and hiding a
# managed window would wait for its answer). The demo's prefix is kept managed, whatever display
# this runs on, for the demo and lnshost run by hand on a desktop; a headless demo makes its own
# Wine server unmanaged for that server's life only (start_headless_wine in wine-env.sh).
managed=Y
[ "$OMBREL_PREFIX" = demo ] || managed=N
setup_step "Setting the window manager key (wine reg add HKCU\\Software\\Wine\\X11 Driver /v Managed)" \
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d "$managed" /f

# The LonWorks installation stand-in: C:\LonWorks with bin\ and types\, named in the registry.
lonworks="$WINEPREFIX/drive_c/LonWorks"
setup_step "Making the folders of C:\\LonWorks" \
  mkdir -p "$lonworks/bin" "$lonworks/types" "$lonworks/Databases" "$lonworks/import"
setup_step "Setting the LonWorks path key (wine reg add HKLM\\SOFTWARE\\LonWorks /v \"LonWorks Path\")" \
  wine reg add 'HKLM\SOFTWARE\LonWorks' /v 'LonWorks Path' /t REG_SZ /d 'C:\LonWorks' /f

# Platform stand-ins built into build/ (each present once its folder is built), then the programs
# (each registers itself once built).
for hook in "$OMBREL_ROOT"/platform/*/install-into-prefix.sh "$OMBREL_ROOT"/*/install-into-prefix.sh; do
  [ -f "$hook" ] || continue
  folder=${hook#"$OMBREL_ROOT"/}
  folder=${folder%/install-into-prefix.sh}
  setup_step "Laying $folder into the prefix ($folder/install-into-prefix.sh)" bash "$hook" "$OMBREL_BUILD" "$lonworks"
done
exit 0
