# Sourced by the shell tests: named checks that count failures; the test ends with
# `exit $((failures > 0))`.
failures=0
# check NAME EXPECTED ACTUAL
check() {
  if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAILED: $1: expected [$2], got [$3]"; failures=$((failures + 1)); fi
}
# "yes" when the command succeeds, else "no": a condition as a value for check.
yes_no() { "$@" >/dev/null 2>&1 && echo yes || echo no; }
