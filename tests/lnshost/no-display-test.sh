#!/usr/bin/env bash
# lnshost started where no display is available (DISPLAY unset, as over ssh): it says so, exits
# with 1 and starts no plug-in; the same line with the display starts it. A Wine program takes its
# X display from the Unix environment it starts in, so this runs from the shell, not from a test
# program. $1: the folder of lnshost.exe, fake_plugin.exe and demo-network.json.
set -u
folder=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/wine-env.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/shell-checks.sh"
work=$(mktemp -d)
clsid='{5B1F7C2E-8D4A-4E6B-9A3C-0F1E2D3C4B5C}'
progid=LnsHostTest.NoDisplayPlugIn
classes='HKCR'
cleanup() {
  wine reg delete "$classes\\$progid" /f >/dev/null 2>&1 </dev/null
  wine reg delete "$classes\\CLSID\\$clsid" /f >/dev/null 2>&1 </dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# The output goes to files: a Wine process that lives on would hold a pipe open.
lnshost() { wine "$folder/lnshost.exe" "$@" >"$work/out" 2>&1 </dev/null; }

marker=$(winepath -w "$work/started" 2>/dev/null)
export LNS_DATABASE_DIR=$(winepath -w "$work" 2>/dev/null)
wine reg add "$classes\\$progid\\CLSID" /ve /d "$clsid" /f >/dev/null 2>&1 </dev/null
wine reg add "$classes\\CLSID\\$clsid\\LocalServer32" /ve \
  /d "\"$(winepath -w "$folder/fake_plugin.exe" 2>/dev/null)\" --class $clsid --started \"$marker\"" /f >/dev/null 2>&1 </dev/null
lnshost network create "$(winepath -w "$folder/demo-network.json" 2>/dev/null)"
check "the network is made" "created Demo (11 devices)" "$(tr -d '\r' <"$work/out")"

line=(plugin "$progid" --network Demo --send 13 7 "LcaNetwork:Demo//LcaSystem:Demo//LcaSubsystem:Floor 1//LcaAppDevice:FCU 11" --get Log)
env -u DISPLAY wine "$folder/lnshost.exe" "${line[@]}" >"$work/out" 2>&1 </dev/null
check "exit code without a display" 1 "$?"
check "message without a display" "error: no display is available for the plug-in's windows" "$(tr -d '\r' <"$work/out")"
check "no plug-in started without a display" no "$(yes_no test -e "$work/started")"

lnshost "${line[@]}"
check "exit code with the display" 0 "$?"
check "the plug-in ran with the display" "Log=NetworkName=Demo;SendCommand=13,7,LcaNetwork:Demo//LcaSystem:Demo//LcaSubsystem:Floor 1//LcaAppDevice:FCU 11" \
  "$(tr -d '\r' <"$work/out")"
check "the plug-in started with the display" yes "$(yes_no test -e "$work/started")"
exit $((failures > 0))
