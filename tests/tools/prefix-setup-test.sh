#!/usr/bin/env bash
# The Wine prefix set-up (tools/wine-prefix.sh) on a prefix of its own, from nothing:
#   fail-call K   a wine first on PATH fails its Kth call once, printing a line of its own: the set-up
#                 says so, tries that step once more and ends 0 with a whole prefix; the run after it
#                 keeps the prefix and ends 0 with it whole.
#   interrupted   the set-up is killed while Wine creates the prefix, and Wine's server saves what it
#                 had (a prefix Wine itself then takes as made, where no program runs): the next run
#                 makes it again and ends 0 with it whole.
# $1: the build folder (the built programs the set-up lays in); $2, $3: the case.
set -u
export OMBREL_BUILD=$1
mode=$2
case_name=$mode${3:+-$3}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export OMBREL_PREFIX=setup-test-$case_name
# As in the test run: the set-up has no display, and no window of it shows on the tests' desktop.
unset DISPLAY
source "$root/tools/wine-env.sh"
source "$root/tests/support/shell-checks.sh"
work=$(mktemp -d)
# No prefix of this case, and no Wine process of it.
no_prefix() {
  end_wine_prefix
  rm -rf "$WINEPREFIX"
}
trap 'no_prefix; rm -rf "$work"' EXIT

# Whether a file holds a line with this text.
says() { yes_no grep -qF -- "$2" "$1"; }
# The set-up, its output (both streams) into a file; its exit status.
setup() {
  bash "$root/tools/wine-prefix.sh" >"$1" 2>&1 </dev/null
}

# A whole prefix: Wine's own files, lnshost laid in, the LonWorks path key, both programs' classes.
check_whole() {
  local run=$1 out
  check "$run: Wine's creation finished (kernel32.dll)" yes "$(yes_no test -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll")"
  check "$run: lnshost laid in" yes "$(yes_no test -f "$WINEPREFIX/drive_c/LonWorks/bin/lnshost.exe")"
  out=$(wine reg query 'HKLM\SOFTWARE\LonWorks' /v 'LonWorks Path' 2>&1 </dev/null | tr -d '\r')
  check "$run: the LonWorks path key" yes "$(yes_no grep -qE 'LonWorks Path +REG_SZ +C:\\LonWorks$' <<<"$out")"
  for progid in OmbrelPlugin.LNSPlugInAPI Tandrel.LNSPluginAPI; do
    out=$(wine reg query "HKCR\\$progid\\CLSID" /ve 2>&1 </dev/null | tr -d '\r')
    check "$run: $progid registered" yes "$(yes_no grep -qE 'REG_SZ +\{[0-9A-Fa-f-]{36}\}$' <<<"$out")"
  done
}

if [ "$mode" = fail-call ]; then
  call=$3
  no_prefix
  mkdir "$work/bin"
  cat >"$work/bin/wine" <<EOF
#!/usr/bin/env bash
# wine, but call $call of this run fails once, before Wine runs.
count=\$(( \$(cat "$work/calls" 2>/dev/null || echo 0) + 1 ))
echo "\$count" >"$work/calls"
if [ "\$count" -eq $call ]; then echo "fake wine: call \$count fails: \$*"; exit 7; fi
exec "$(command -v wine)" "\$@"
EOF
  chmod +x "$work/bin/wine"
  PATH="$work/bin:$PATH" setup "$work/first"
  status=$?
  echo "--- the set-up with call $call failing:"; cat "$work/first"
  check "the set-up ends 0" 0 "$status"
  check "the failing call was made" yes "$(yes_no test "$(cat "$work/calls" 2>/dev/null || echo 0)" -ge "$call")"
  check "the failure is shown with what wine printed" yes "$(says "$work/first" " failed (exit 7): fake wine: call $call fails: ")"
  check "it says it tries again" yes "$(says "$work/first" "; trying once more")"
  check "it did not give up" no "$(says "$work/first" "failed again")"
  check_whole "after the failing call"

  setup "$work/second"
  status=$?
  echo "--- the set-up run again:"; cat "$work/second"
  check "the run after it ends 0" 0 "$status"
  check "the run after it keeps the prefix" no "$(says "$work/second" "Creating the Wine prefix")"
  check_whole "the run after it"
elif [ "$mode" = interrupted ]; then
  # Killed, with everything it started, once Wine has marked the prefix as made: early in the creation.
  # Stopped too late (Wine's files already there) it is tried again.
  half_way() { [ -f "$WINEPREFIX/system.reg" ] && [ ! -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ]; }
  for attempt in 1 2 3; do
    no_prefix
    setsid bash "$root/tools/wine-prefix.sh" >"$work/first" 2>&1 </dev/null &
    leader=$!
    for _ in $(seq 1200); do
      [ -f "$WINEPREFIX/.update-timestamp" ] && break
      kill -0 "$leader" 2>/dev/null || break
      sleep 0.05
    done
    kill -KILL -- "-$leader" 2>/dev/null
    wait "$leader" 2>/dev/null
    # What Wine started lives on in sessions of its own: it ends with the server, which saves the
    # registry it has.
    end_wine_prefix
    half_way && break
    echo "attempt $attempt: the creation was not stopped half-way; once more"
  done
  echo "--- the set-up, killed:"; cat "$work/first"
  check "the creation was stopped half-way (Wine's registry saved, kernel32.dll not yet there)" yes \
    "$(yes_no half_way)"

  setup "$work/second"
  status=$?
  echo "--- the next set-up:"; cat "$work/second"
  check "the next set-up ends 0" 0 "$status"
  check "it makes the prefix again" yes "$(says "$work/second" "making it again")"
  check_whole "the next set-up"
else
  echo "unknown case $mode"
  exit 2
fi
exit $((failures > 0))
