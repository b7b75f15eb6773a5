#!/usr/bin/env bash
# The chain tool on the demo network, launched through lnshost as LNS launches it, on "FCU 11".
# With a display you work with the real dialogs (Add Node, pick, order, Apply / Verify, OK), handled
# by your window manager. Without one it runs under Xvfb by itself: opens the node selection, picks
# devices, applies, saves both dialogs into build/demo/ and ends. Either way it then shows what the
# apply wrote. Run on its own it builds, prepares the demo's prefix and makes a fresh demo network;
# `--continue` (tools/demo.sh) keeps the network as the OmbrelPlugIn part left it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-env.sh"
trap end_wine_prefix EXIT

lnshost='C:\LonWorks\bin\lnshost.exe'
path='LcaNetwork:Demo//LcaSystem:Demo//LcaSubsystem:Floor 1//LcaAppDevice:FCU 11'
demo="$OMBREL_BUILD/demo"
mkdir -p "$demo"

if [ "${1:-}" != --continue ]; then
  bash "$here/install-deps.sh"
  bash "$here/build.sh"
  bash "$here/wine-prefix.sh"
  echo "== A fresh demo network =="
  wine "$lnshost" network create 'C:\LonWorks\bin\demo-network.json' --force
fi

if [ -n "${DISPLAY:-}" ]; then
  echo "== Tandrel on FCU 11: pick devices with Add Node and order them; Apply / Verify writes the chain;"
  echo "   OK ends Tandrel; Escape or the close button ends it without writing what was not applied =="
  wine "$lnshost" plugin Tandrel.LNSPluginAPI --network Demo --send 13 7 "$path" --visible --wait-close
else
  echo "== No display: Tandrel on FCU 11 under Xvfb, driven like a user =="
  # A picture this run cannot take is missing afterwards, never one of an earlier run.
  rm -f "$demo/node-selection.png" "$demo/chain-dialog.png"
  # A Wine server started without a display would serve the programs on Xvfb: it ends first.
  wineserver -w
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    source "$0/wine-env.sh"
    start_headless_wine || exit 1
    wine "$OMBREL_BUILD/tests/e2e/tandrel_demo.exe" Demo "Floor 1" "FCU 11" "$1"; status=$?
    end_wine_prefix; exit $status' "$here" "$demo"
  echo "   pictures: $demo/node-selection.png (mid-drag), $demo/chain-dialog.png"
fi

echo "== What the apply wrote: chain records, roles (UCPT_Tandrel) and bindings of Floor 1 =="
for device in "FCU 11" "FCU 12" "FCU 13" "FCU 14"; do
  wine "$lnshost" network dump Demo "Floor 1/$device" | python3 -c '
import json, sys
d = json.load(sys.stdin)
print(d["name"] + " (handle %d)" % d["handle"])
for name, value in d["extensions"].items():
    print("  record  %s = %s" % (name, value))
for block in d["blocks"]:
    for p in block["properties"]:
        if p["type"] == "UCPT_Tandrel":
            print("  role    UCPT_Tandrel raw %s  (bit0 enable, bit1 slave)" % p["raw"])
for nv in d["networkVariables"]:
    for other in nv["connected"]:
        print("  bound   %s %s %s" % (nv["name"], "->" if nv["direction"] == "out" else "<-", other))
'
done
