#!/usr/bin/env bash
# Configures and builds everything with the cross compiler into build/, with a line of progress
# every tenth of the way.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-env.sh"
source "$here/progress.sh"
if [ ! -f "$OMBREL_BUILD/CMakeCache.txt" ]; then
  echo "== Configuring the build (CMake, mingw-w64 cross compiler) =="
  mkdir -p "$OMBREL_BUILD"
  # Its own stages ("== ..." lines, SQLite's source among them) show; the rest goes to a log.
  cmake -S "$OMBREL_ROOT" -B "$OMBREL_BUILD" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$OMBREL_ROOT/cmake/mingw-w64-x86_64.cmake" 2>&1 |
    tee "$OMBREL_BUILD/configure.log" | { grep '^==' || true; } ||
    { cat "$OMBREL_BUILD/configure.log"; echo "Configuring the build failed" >&2; rm -f "$OMBREL_BUILD/CMakeCache.txt"; exit 1; }
fi
# Warnings and errors as they come; nothing at all when everything is up to date. A failed build
# fails the script (pipefail).
cmake --build "$OMBREL_BUILD" --parallel "$(nproc)" -- --no-print-directory 2>&1 |
  PROGRESS_HEADER="== Building with $(nproc) jobs (a first build takes several minutes) ==" show_progress built --pass-through
