# Sourced: the Wine environment of the project (prefix under build/, quiet, no Mono/Gecko).
OMBREL_ROOT=${OMBREL_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
OMBREL_BUILD=${OMBREL_BUILD:-$OMBREL_ROOT/build}
export WINEPREFIX=${WINEPREFIX:-$OMBREL_BUILD/wineprefix}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
