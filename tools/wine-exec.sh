#!/usr/bin/env bash
# Runs a Windows program under Wine with the project's prefix. Under a heavily loaded Wine server a
# program now and then ends before running any of its code, with no output at all: such a start is
# tried again (twice at most). A program that ran and printed anything keeps its own exit status.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-env.sh"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for attempt in 1 2 3; do
  wine "$@" 2>&1 | tee "$out"
  status=${PIPESTATUS[0]}
  if [ "$status" -eq 0 ] || [ -s "$out" ] || [ "$attempt" -eq 3 ]; then
    exit "$status"
  fi
  echo "wine-exec: $1 ended at once with status $status and no output; starting it again" >&2
done
