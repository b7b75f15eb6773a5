#!/usr/bin/env bash
# Installs what is missing, builds, prepares Wine and runs every test under Xvfb.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-env.sh"
start=$(date +%s)

bash "$here/install-deps.sh"
bash "$here/build.sh"
bash "$here/wine-prefix.sh"
# The set-up's own server ends first: a desktop it started has no display and would serve the tests.
wineserver -w

# One wineserver for the whole run; its output goes to a file or the run hangs on the pipe.
wineserver -f -p >"$OMBREL_BUILD/wineserver.log" 2>&1 &
server_pid=$!
stop_server() { kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; }
trap stop_server EXIT

status=0
cd "$OMBREL_BUILD"
# Wine's desktop and services start with the first program, on this display and away from ctest's pipes.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  sh -c 'wine cmd /c exit </dev/null >/dev/null 2>&1; exec ctest "$@"' ctest \
  --output-on-failure --timeout 300 -j "$(nproc)" "$@" >"$OMBREL_BUILD/ctest.log" 2>&1 || status=$?
# The whole log when something failed, else ctest's own summary.
if [ "$status" -ne 0 ]; then cat "$OMBREL_BUILD/ctest.log"; else sed -n '/tests passed/,$p' "$OMBREL_BUILD/ctest.log"; fi
echo "Whole run: $(( $(date +%s) - start )) s"
exit $status
