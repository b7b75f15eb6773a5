#!/usr/bin/env bash
# Configures and builds everything with the cross compiler into build/.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-env.sh"
if [ ! -f "$OMBREL_BUILD/CMakeCache.txt" ]; then
  cmake -S "$OMBREL_ROOT" -B "$OMBREL_BUILD" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$OMBREL_ROOT/cmake/mingw-w64-x86_64.cmake" >/dev/null
fi
cmake --build "$OMBREL_BUILD" --parallel "$(nproc)" -- --no-print-directory | grep -v -E '^\[ *[0-9]+%\] (Building|Linking|Built|Generating|Compiling)' || true
# pipefail would hide the build's own status behind grep's; ask cmake again (a no-op when built).
cmake --build "$OMBREL_BUILD" --parallel "$(nproc)" >/dev/null
