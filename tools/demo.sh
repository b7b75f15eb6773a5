#!/usr/bin/env bash
# Builds everything, prepares the demo's Wine prefix and opens OmbrelPlugIn on the demo network's room
# controller "FCU 11" the way an LNS host does. With a display (DISPLAY set) the windows are on your
# desktop, handled by its window manager, and the demo waits until you close the window, then names
# each configuration property you changed; without one it runs under Xvfb, shows every page in turn
# and writes a picture of each into build/demo/. The chain tool's part follows on the same network.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-env.sh"
start=$(date +%s)
inside_xvfb=${1:-}

if [ "$inside_xvfb" != --inside-xvfb ]; then
  bash "$here/install-deps.sh"
  bash "$here/build.sh"
  echo "== Preparing the demo's Wine prefix =="
  bash "$here/wine-prefix.sh"
  # Nothing of the prefix stays behind when the demo ends, however it ends.
  trap end_wine_prefix EXIT
fi

lnshost=$OMBREL_BUILD/platform/lnshost/lnshost.exe
tool=$OMBREL_BUILD/tests/program/plugin_window_tool.exe
demo=$OMBREL_BUILD/demo
mkdir -p "$demo"
progid=OmbrelPlugin.LNSPlugInAPI
path='LcaNetwork:Demo//LcaSystem:Demo//LcaSubsystem:Floor 1//LcaAppDevice:FCU 11'

# On the user's display ("desktop") or under Xvfb ("pictures").
run_demo() {
  local mode=$1
  echo "== The demo network: Floor 1 and Floor 2 with eight Ombrel room controllers =="
  wine "$lnshost" network create "$OMBREL_ROOT/platform/lnshost/demo-network.json" --force
  echo "== OmbrelPlugIn registers its plug-in action and device template (command 50) =="
  wine "$lnshost" plugin $progid --network Demo --send 50 0 "" --wait-close
  wine "$lnshost" network dump Demo "Floor 1/FCU 11" >"$demo/FCU11-before.json"
  echo "== LNS launches OmbrelPlugIn on FCU 11: interface, remote, network, command 13 7, Visible =="
  if [ "$mode" = desktop ]; then
    echo "   Change values in the window, use Actions > Apply Changes, then close the window."
    wine "$lnshost" plugin $progid --interface LON1 --remote --network Demo \
      --send 13 7 "$path" --get Version --visible --wait-close
    wine "$lnshost" network dump Demo "Floor 1/FCU 11" >"$demo/FCU11-after.json"
    echo "== What changed in FCU 11's configuration properties (old -> new) =="
    python3 "$here/changed-properties.py" "$demo/FCU11-before.json" "$demo/FCU11-after.json"
  else
    wine "$lnshost" plugin $progid --interface LON1 --remote --network Demo \
      --send 13 7 "$path" --get Version --visible
    echo "== Every page of the window, as pictures =="
    shots=$(wine "$tool" shots "$(winepath -w "$demo")" | tr -d '\r')
    wine "$tool" close
    for bmp in $shots; do
      unix=$(winepath -u "$bmp")
      convert "$unix" "${unix%.bmp}.png" && rm -f "$unix"
      echo "   ${unix%.bmp}.png"
    done
  fi
}

if [ "$inside_xvfb" = --inside-xvfb ]; then
  start_headless_wine
  run_demo pictures
  end_wine_prefix
  exit 0
elif [ -n "${DISPLAY:-}" ]; then
  run_demo desktop
else
  # A Wine server started without a display would serve the programs on Xvfb: it ends first.
  wineserver -w
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --inside-xvfb
fi

# The chain tool's part, on the network as the first part left it.
bash "$here/demo-tandrel.sh" --continue
echo "Demo took $(( $(date +%s) - start )) s"
