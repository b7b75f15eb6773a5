# Sourced: one step of a set-up, run with its output kept out of sight. A step that fails is said,
# with its exit status and everything it printed, and tried once more (every step of the set-up can
# be repeated); when it fails again the set-up ends there, non-zero, naming the step.
#   setup_step "what the step does" COMMAND [ARGS...]
# A shell function given as the command runs without `set -e`: chain its commands with &&.

# What a failed step printed, as one piece: its own lines, or a word that there were none.
step_output() {
  local text
  text=$(tr -d '\r' <"$1")
  printf '%s' "${text:-(it printed nothing)}"
}

setup_step() {
  local what=$1 out status attempt
  shift
  out=$(mktemp)
  for attempt in 1 2; do
    if "$@" >"$out" 2>&1 </dev/null; then
      rm -f "$out"
      return 0
    else
      status=$?
    fi
    if [ "$attempt" -eq 1 ]; then
      echo "$what failed (exit $status): $(step_output "$out"); trying once more" >&2
    else
      echo "$what failed again (exit $status): $(step_output "$out")" >&2
    fi
  done
  rm -f "$out"
  echo "The set-up ended at this step: $what" >&2
  return "$status"
}
