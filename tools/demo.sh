#!/usr/bin/env bash
# Builds everything, prepares Wine and opens OmbrelPlugIn on the demo network's room controller
# "FCU 11" the way an LNS host does. With a display (DISPLAY set) the window is on your screen and
# the demo waits until you close it, then shows what changed in the device; without one it runs
# under Xvfb, shows every page in turn and writes a picture of each into build/demo/.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-env.sh"
start=$(date +%s)
inside_xvfb=${1:-}

if [ "$inside_xvfb" != --inside-xvfb ]; then
  bash "$here/install-deps.sh"
  bash "$here/build.sh"
  bash "$here/wine-prefix.sh"
fi

lnshost=$OMBREL_BUILD/platform/lnshost/lnshost.exe
tool=$OMBREL_BUILD/tests/program/plugin_window_tool.exe
demo=$OMBREL_BUILD/demo
mkdir -p "$demo"
progid=OmbrelPlugin.LNSPlugInAPI
path='LcaNetwork:Demo//LcaSystem:Demo//LcaSubsystem:Floor 1//LcaAppDevice:FCU 11'

run_demo() {
  echo "== The demo network: Floor 1 and Floor 2 with eight Ombrel room controllers =="
  wine "$lnshost" network create "$OMBREL_ROOT/platform/lnshost/demo-network.json" --force
  echo "== OmbrelPlugIn registers its plug-in action and device template (command 50) =="
  wine "$lnshost" plugin $progid --network Demo --send 50 0 "" --wait-close
  wine "$lnshost" network dump Demo "Floor 1/FCU 11" >"$demo/FCU11-before.json"
  echo "== LNS launches OmbrelPlugIn on FCU 11: interface, remote, network, command 13 7, Visible =="
  if [ "${OMBREL_DEMO_DISPLAY:-}" = 1 ]; then
    echo "   Change values in the window, use Actions > Apply Changes, then close the window."
    wine "$lnshost" plugin $progid --interface LON1 --remote --network Demo \
      --send 13 7 "$path" --get Version --visible --wait-close
    wine "$lnshost" network dump Demo "Floor 1/FCU 11" >"$demo/FCU11-after.json"
    echo "== What changed in FCU 11 =="
    if diff "$demo/FCU11-before.json" "$demo/FCU11-after.json"; then echo "   nothing (no changes applied)"; fi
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
  # Wine's desktop starts on this display, away from the output.
  wine cmd /c exit </dev/null >/dev/null 2>&1
  run_demo
  exit 0
elif [ -n "${DISPLAY:-}" ]; then
  # On your desktop the window manager handles the window.
  wine reg add 'HKCU\Software\Wine\AppDefaults\OmbrelPlugIn.exe\X11 Driver' /v Managed /t REG_SZ /d Y /f >/dev/null 2>&1
  trap "wine reg add 'HKCU\Software\Wine\AppDefaults\OmbrelPlugIn.exe\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1" EXIT
  OMBREL_DEMO_DISPLAY=1 run_demo
else
  wineserver -w
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --inside-xvfb
  wineserver -w
fi

# The chain tool's part of the demo, when it is there.
if [ -f "$here/demo-tandrel.sh" ]; then
  bash "$here/demo-tandrel.sh"
fi
echo "Demo took $(( $(date +%s) - start )) s"
