#!/usr/bin/env bash
# Installs what is missing, builds, prepares the tests' own Wine prefix and runs every test under Xvfb.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export OMBREL_PREFIX=tests
source "$here/wine-env.sh"
# Nothing of the test run shows on the user's desktop: the prefix set-up has no display, the tests Xvfb.
unset DISPLAY
source "$here/progress.sh"
start=$(date +%s)

bash "$here/install-deps.sh"
bash "$here/build.sh"
bash "$here/wine-prefix.sh"
# The set-up's own server ends first: a desktop it started has no display and would serve the tests.
wineserver -w

# One wineserver for the whole run; its output goes to a file or the run hangs on the pipe. At the
# end it is ended with every process of the prefix (services and the like stay otherwise).
wineserver -f -p >"$OMBREL_BUILD/wineserver.log" 2>&1 &
server_pid=$!
stop_server() { end_wine_prefix; wait "$server_pid" 2>/dev/null || true; }
trap stop_server EXIT

echo "== Running the tests (ctest under Wine and Xvfb, $(nproc) at a time; a few minutes) =="
cd "$OMBREL_BUILD"
# Wine's desktop and services start with the first program, on this display and away from ctest's pipes.
# A line every tenth of the tests, and each test that fails as it ends; the whole output in ctest.log.
set +e
xvfb-run -a -s "-screen 0 1280x1024x24" \
  sh -c 'wine cmd /c exit </dev/null >/dev/null 2>&1; exec ctest "$@"' ctest \
  --output-on-failure --timeout 300 -j "$(nproc)" "$@" 2>&1 | tee "$OMBREL_BUILD/ctest.log" | show_progress "tests done"
status=${PIPESTATUS[0]}
set -e
# The whole log when something failed, else ctest's own summary.
if [ "$status" -ne 0 ]; then cat "$OMBREL_BUILD/ctest.log"; else sed -n '/tests passed/,$p' "$OMBREL_BUILD/ctest.log"; fi
echo "Whole run: $(( $(date +%s) - start )) s"
exit $status
