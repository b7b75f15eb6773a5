#!/usr/bin/env bash
# Runs a Windows program under Wine with the project's prefix, its output passed on as it comes.
# The program writes into a file, never into our caller's pipe: every Wine process it starts (the
# desktop process when there is none, a COM server) inherits its standard error, and one that lives
# on would hold ctest's pipe open, so that the test never ends. A program still running after
# WINE_EXEC_LIMIT seconds (280 unless set; each test entry sets it 20 s below its ctest time-out) is
# ended, so that a hung program fails with a message instead of being killed by ctest. Under a
# heavily loaded Wine server a program now and then ends before running any of its code, with no
# output at all: such a start is tried again (twice at most). A program that ran and printed
# anything keeps its own exit status.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-env.sh"
out=$(mktemp)
program=0
tailer=0
end() {
  [ "$program" -ne 0 ] && kill "$program" 2>/dev/null
  [ "$tailer" -ne 0 ] && kill "$tailer" 2>/dev/null
  rm -f "$out"
}
trap end EXIT
trap 'exit 143' TERM INT
for attempt in 1 2 3; do
  : >"$out"
  timeout -k 5 "${WINE_EXEC_LIMIT:-280}" wine "$@" >"$out" 2>&1 </dev/null &
  program=$!
  # In the background, so that a signal to this script is handled at once.
  tail -n +1 -s 0.2 --pid="$program" -f "$out" &
  tailer=$!
  wait "$program"
  status=$?
  wait "$tailer"
  program=0
  tailer=0
  if [ "$status" -eq 124 ]; then
    echo "wine-exec: $1 still ran after ${WINE_EXEC_LIMIT:-280} s and was ended" >&2
    exit "$status"
  fi
  if [ "$status" -eq 0 ] || [ -s "$out" ] || [ "$attempt" -eq 3 ]; then
    exit "$status"
  fi
  echo "wine-exec: $1 ended at once with status $status and no output; starting it again" >&2
done
