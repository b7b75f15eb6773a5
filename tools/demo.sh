#!/usr/bin/env bash
# Builds everything, prepares Wine and shows what the project has so far.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-env.sh"

bash "$here/install-deps.sh"
bash "$here/build.sh"
bash "$here/wine-prefix.sh"

cat <<MSG

Built into $OMBREL_BUILD:
$(cd "$OMBREL_BUILD" && find . -name '*.exe' -o -name '*.dll' | grep -v -E 'googletest|wineprefix|CMakeFiles' | sort | sed 's/^/  /')

The two plug-in programs (OmbrelPlugIn.exe and Tandrel.exe) are not built yet: so far the project
has its frame library (string tokenizer, log file, version information, text table and the string
file "ombrel") and their tests. Later steps make this command open the real window.
MSG
