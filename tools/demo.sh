#!/usr/bin/env bash
# Builds everything, prepares Wine and shows what the project has so far.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-env.sh"

bash "$here/install-deps.sh"
bash "$here/build.sh"
bash "$here/wine-prefix.sh"

lnshost=$OMBREL_BUILD/platform/lnshost/lnshost.exe
if [ -f "$lnshost" ]; then
  echo "== The LNS host stand-in makes the demo network and shows one room controller =="
  wine "$lnshost" network create "$OMBREL_ROOT/platform/lnshost/demo-network.json" --force
  wine "$lnshost" network list
  wine "$lnshost" network dump Demo "Floor 1/FCU 11" | head -60
  echo "   (the whole dump: wine $lnshost network dump Demo \"Floor 1/FCU 11\")"
fi

cat <<MSG

Built into $OMBREL_BUILD:
$(cd "$OMBREL_BUILD" && find . -iname '*.exe' -o -iname '*.dll' | grep -v -E 'googletest|wineprefix|CMakeFiles' | sort | sed 's/^/  /')

The two plug-in programs (OmbrelPlugIn.exe and Tandrel.exe) are not built yet: so far the project
has its platform stand-ins (class library, LNS object server with its network database, lnshost,
catalogue library, converter) and the shared frame, control, configuration and chain libraries with
their tests. Later steps make this command open the real window.
MSG
