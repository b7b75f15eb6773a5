# Sourced: show_progress LABEL [--pass-through] reads a CMake build's ("[ 45%] Building ...") or
# ctest's (" 12/130 Test ...") output on stdin and prints a short line each time it passes another
# tenth of the way; "Built target" lines alone (a build with nothing to do) print nothing. With
# --pass-through every other line (warnings, errors) is printed as it comes; without, only ctest's
# lines of tests that did not pass. PROGRESS_HEADER, when set, is printed before the first line.
show_progress() {
  local label=$1 pass_through=${2:-} header=${PROGRESS_HEADER:-} next=10 start=$SECONDS line pct
  while IFS= read -r line; do
    if [[ $line =~ ^(\[\ *[0-9]+%\]\ )?Built\ target ]] || [[ $line =~ ^(Linking|Building|Generating|Scanning|Consolidate|-- ) ]]; then
      continue
    elif [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      pct=${BASH_REMATCH[1]}
    elif [[ $line =~ ^\ *([0-9]+)/([0-9]+)\ +Test ]]; then
      pct=$(( BASH_REMATCH[1] * 100 / BASH_REMATCH[2] ))
      [[ $line == *'***'* ]] && printf '   %s\n' "$line"
    else
      [ -n "$pass_through" ] && printf '%s\n' "$line"
      continue
    fi
    [ -n "$header" ] && { printf '%s\n' "$header"; header=; }
    if [ "$pct" -ge "$next" ]; then
      printf '   %s: %d %% (%d s)\n' "$label" "$pct" $(( SECONDS - start ))
      next=$(( pct / 10 * 10 + 10 ))
    fi
  done
}
