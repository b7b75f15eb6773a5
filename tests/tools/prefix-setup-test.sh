#!/usr/bin/env bash
# The Wine prefix set-up (tools/wine-prefix.sh) on a prefix of its own, from nothing. A wine first on
# PATH fails the calls a case names, writing a line on each of its two streams:
#   fail-call K       call K fails once: the set-up says so, with both lines, tries that step once
#                     more and ends 0 with a whole prefix; the run after it keeps the prefix and ends
#                     0 with it whole.
#   fail-twice        the window manager key (calls 2 and 3) fails twice: the set-up ends there with
#                     the call's status, naming the step, and runs no later step; the next run, with
#                     Wine's own wine, completes the prefix.
#   creation-fails-twice
#                     Wine creates the prefix and the call still fails (exit 9), then the creation
#                     made again hangs until its limit (exit 124): the set-up ends 124 without
#                     marking the prefix whole; the next run makes it again and ends 0 with it whole.
#   interrupted       the set-up is killed while Wine creates the prefix, and Wine's server saves what
#                     it had (a prefix Wine itself then takes as made, where no program runs): the
#                     next run makes it again and ends 0 with it whole.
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
real_wine=$(command -v wine)
# No prefix of this case, and no Wine process of it.
no_prefix() {
  end_wine_prefix
  rm -rf "$WINEPREFIX"
}
trap 'no_prefix; rm -rf "$work"' EXIT

# Whether a file holds a line with this text.
says() { yes_no grep -qF -- "$2" "$1"; }
# Whether a file holds this text, which may span lines.
holds() { [[ $(cat "$1") == *"$2"* ]] && echo yes || echo no; }
# The set-up, its output (both streams) into a file; its exit status.
setup() {
  bash "$root/tools/wine-prefix.sh" >"$1" 2>&1 </dev/null
}

# A wine first on PATH. Each line "K ACTION STATUS" of the plan makes call K of the run fail with
# STATUS, printing one line on standard output and one on its error stream, as Wine does; ACTION
# "fail" fails before Wine runs, "wine-fail" after Wine has run the call, and "wine-hang" hangs after
# it instead of ending (for five minutes at most). Calls the plan does not name go to Wine.
fake_wine() {
  mkdir -p "$work/bin"
  printf '%s\n' "$@" >"$work/plan"
  cat >"$work/bin/wine" <<EOF
#!/usr/bin/env bash
count=\$(( \$(cat "$work/calls" 2>/dev/null || echo 0) + 1 ))
echo "\$count" >"$work/calls"
read -r action status < <(awk -v k="\$count" '\$1 == k { print \$2, \$3 }' "$work/plan")
[ -n "\$action" ] || exec "$real_wine" "\$@"
echo "\$count: \$*" >>"$work/failed-calls"
[ "\$action" = fail ] || "$real_wine" "\$@" >/dev/null 2>&1 </dev/null
echo "$(out_line "\$count")"
echo "$(err_line "\$count")" >&2
if [ "\$action" = wine-hang ]; then
  # Until the set-up's limit ends it, or five minutes should it have none.
  trap 'kill \$! 2>/dev/null; exit 143' TERM
  sleep 300 &
  wait \$!
  exit 1
fi
exit \$status
EOF
  chmod +x "$work/bin/wine"
}
out_line() { echo "fake wine: call $1 fails"; }
err_line() { echo "fake wine: call $1 says so on its error stream"; }
# The set-up's words for call K failing with a status, both of the call's lines inside them: the
# first time, and the second, when the set-up gives up.
failed_once() { printf 'failed (exit %s): %s\n%s; trying once more' "$2" "$(out_line "$1")" "$(err_line "$1")"; }
failed_again() {
  printf 'failed again (exit %s): %s\n%s\nThe set-up ended at this step: %s' "$2" "$(out_line "$1")" "$(err_line "$1")" "$3"
}
# The set-up with the fake wine; its exit status.
setup_with_fake_wine() {
  PATH="$work/bin:$PATH" setup "$1"
  local status=$?
  echo "--- the set-up with failing calls:"; cat "$1"
  echo "--- the calls that failed:"; cat "$work/failed-calls" 2>/dev/null
  return "$status"
}
# The failure messages are each in the output, and nothing of the failing calls shows outside them.
check_messages() {
  local file=$1 rest message
  rest=$(cat "$file")
  shift
  for message in "$@"; do
    check "the set-up says: $message" yes "$(holds "$file" "$message")"
    rest=${rest//"$message"/}
  done
  check "nothing the failing calls printed shows outside the messages" no \
    "$(yes_no grep -qF "fake wine:" <<<"$rest")"
}

# What wine's reg query says of the LonWorks path key.
lonworks_key() { wine reg query 'HKLM\SOFTWARE\LonWorks' /v 'LonWorks Path' 2>&1 </dev/null | tr -d '\r'; }

# A whole prefix: Wine's own files, lnshost laid in, the LonWorks path key, both programs' classes.
check_whole() {
  local run=$1 out
  check "$run: Wine's creation finished (kernel32.dll)" yes "$(yes_no test -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll")"
  check "$run: marked whole" yes "$(yes_no test -f "$WINEPREFIX/.created-whole")"
  check "$run: lnshost laid in" yes "$(yes_no test -f "$WINEPREFIX/drive_c/LonWorks/bin/lnshost.exe")"
  check "$run: the LonWorks path key" yes "$(yes_no grep -qE 'LonWorks Path +REG_SZ +C:\\LonWorks$' <<<"$(lonworks_key)")"
  for progid in OmbrelPlugin.LNSPlugInAPI Tandrel.LNSPluginAPI; do
    out=$(wine reg query "HKCR\\$progid\\CLSID" /ve 2>&1 </dev/null | tr -d '\r')
    check "$run: $progid registered" yes "$(yes_no grep -qE 'REG_SZ +\{[0-9A-Fa-f-]{36}\}$' <<<"$out")"
  done
}

# The run after a failing one, with Wine's own wine: it ends 0 with the prefix whole, making the
# prefix again or keeping it.
check_next_run() {
  local again=$1 status
  setup "$work/next"
  status=$?
  echo "--- the next set-up:"; cat "$work/next"
  check "the next set-up ends 0" 0 "$status"
  if [ "$again" = again ]; then
    check "it makes the prefix again" yes "$(says "$work/next" "making it again")"
  else
    check "it keeps the prefix" no "$(says "$work/next" "Creating the Wine prefix")"
  fi
  check_whole "the next set-up"
}

manager_step="Setting the window manager key (wine reg add HKCU\\Software\\Wine\\X11 Driver /v Managed)"
creation_step="Creating the Wine prefix (wineboot --init)"

if [ "$mode" = fail-call ]; then
  call=$3
  no_prefix
  fake_wine "$call fail 7"
  setup_with_fake_wine "$work/first"
  check "the set-up ends 0" 0 "$?"
  check "the failing call was made" yes "$(yes_no test -s "$work/failed-calls")"
  check_messages "$work/first" "$(failed_once "$call" 7)"
  check "it did not give up" no "$(says "$work/first" "failed again")"
  check_whole "after the failing call"
  check_next_run keep
elif [ "$mode" = fail-twice ]; then
  no_prefix
  fake_wine "2 fail 7" "3 fail 7"
  setup_with_fake_wine "$work/first"
  check "the set-up ends with the call's status" 7 "$?"
  check_messages "$work/first" "$manager_step $(failed_once 2 7)" "$manager_step $(failed_again 3 7 "$manager_step")"
  check "the failing step was the window manager key" yes "$(says "$work/failed-calls" "3: reg add HKCU\\Software\\Wine\\X11 Driver")"
  check "no later step: no C:\\LonWorks" no "$(yes_no test -e "$WINEPREFIX/drive_c/LonWorks")"
  check "no later step: no wine call after the second failure" 3 "$(cat "$work/calls")"
  check "no later step: no LonWorks path key" no "$(yes_no grep -q 'LonWorks Path' <<<"$(lonworks_key)")"
  check_next_run keep
elif [ "$mode" = creation-fails-twice ]; then
  no_prefix
  fake_wine "1 wine-fail 9" "2 wine-hang"
  # A limit far above what Wine takes to create a prefix on a busy machine: only the hang reaches it.
  OMBREL_CREATION_LIMIT=90 setup_with_fake_wine "$work/first"
  check "the set-up ends with the hung creation's status" 124 "$?"
  check_messages "$work/first" "$creation_step $(failed_once 1 9)" "$creation_step $(failed_again 2 124 "$creation_step")"
  check "Wine made the prefix's folder" yes "$(yes_no test -d "$WINEPREFIX/drive_c")"
  check "the prefix is not marked whole" no "$(yes_no test -e "$WINEPREFIX/.created-whole")"
  check "no later step: no C:\\LonWorks" no "$(yes_no test -e "$WINEPREFIX/drive_c/LonWorks")"
  check_next_run again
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
  check_next_run again
else
  echo "unknown case $mode"
  exit 2
fi
exit $((failures > 0))
