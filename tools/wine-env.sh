# Sourced: the Wine environment of the project (quiet, no Mono/Gecko). The demo and the tests each
# have a prefix of their own under build/, so that either can run while the other is up and neither
# sees what the other registered or stored: OMBREL_PREFIX names it, "demo" unless set.
OMBREL_ROOT=${OMBREL_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
OMBREL_BUILD=${OMBREL_BUILD:-$OMBREL_ROOT/build}
export OMBREL_PREFIX=${OMBREL_PREFIX:-demo}
export WINEPREFIX=$OMBREL_BUILD/wineprefix-$OMBREL_PREFIX
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

# Ends every process of the prefix and its server, and waits until they are gone.
end_wine_prefix() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
}

# Starts the prefix's Wine server for programs on an Xvfb display with no window manager, when no
# server of the prefix runs: until this server ends, their windows are not handed to a window
# manager (hiding a managed window would wait for an answer that never comes), while the prefix
# itself stays managed for a desktop. Then Wine's desktop starts, on this display and away from the
# caller's output. The server lingers a few seconds after each program, so that the short pauses
# between a script's programs keep it.
start_headless_wine() {
  wineserver -p10 </dev/null >/dev/null 2>&1 &&
    wine "$OMBREL_BUILD/tests/support/unmanaged_windows.exe" </dev/null >/dev/null 2>&1 ||
    { echo "The Wine server for Xvfb could not be started with unmanaged windows" >&2; return 1; }
  wine cmd /c exit </dev/null >/dev/null 2>&1
}
