#!/usr/bin/env bash
# Makes SQLite's single-file amalgamation (sqlite3.c, sqlite3.h) in the folder given, from Debian's
# sqlite3 source package; silent and skipped when it is there. The build compiles it with mingw.
set -euo pipefail
out=${1:?usage: sqlite-source.sh FOLDER}
[ -f "$out/sqlite3.c" ] && [ -f "$out/sqlite3.h" ] && exit 0
sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo

# A source entry for the Debian archive and suites the machine already installs from.
if ! apt-get source --print-uris sqlite3 >/dev/null 2>&1; then
  list=/etc/apt/sources.list.d/ombrel-deb-src.sources
  entries=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$list" ] || continue
    # deb822 stanzas of type deb from a Debian archive, copied as deb-src.
    entries+=$(awk 'BEGIN { RS = ""; ORS = "\n\n" }
      /(^|\n)Types:[^\n]*deb/ && /(^|\n)URIs:[^\n]*\/debian/ {
        gsub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f")
  done
  if [ -f /etc/apt/sources.list ]; then
    while read -r type rest; do
      [ "$type" = deb ] && case "$rest" in *debian*) entries+=$'\n'"$(printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n' \
        "$(awk '{print $1}' <<<"$rest")" "$(awk '{print $2}' <<<"$rest")" "$(cut -d' ' -f3- <<<"$rest")")"$'\n' ;; esac
    done < <(sed -e 's/\[[^]]*\]//' /etc/apt/sources.list | grep -E '^deb ')
  fi
  [ -n "$entries" ] || { echo "No Debian archive in the apt sources to fetch sqlite3's source from" >&2; exit 1; }
  printf '%s\n' "$entries" | $sudo tee "$list" >/dev/null
  $sudo apt-get update -qq >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get source -qq --download-only sqlite3 >/dev/null 2>&1 && dpkg-source -x --no-check ./*.dsc src >/dev/null 2>&1) ||
  { echo "apt-get source sqlite3 failed" >&2; exit 1; }
mkdir -p "$work/build"
(cd "$work/build" && ../src/configure --with-tcl=/usr/lib/tcl8.6 >/dev/null 2>&1 && make -j"$(nproc)" sqlite3.c >/dev/null 2>&1) ||
  { echo "Making sqlite3.c from Debian's source failed (needs tclsh)" >&2; exit 1; }
mkdir -p "$out"
cp "$work/build/sqlite3.c" "$work/build/sqlite3.h" "$out/"
