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
