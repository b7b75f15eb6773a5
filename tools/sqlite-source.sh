#!/usr/bin/env bash
# Makes SQLite's single-file amalgamation (sqlite3.c, sqlite3.h) in the folder given, from Debian's
# sqlite3 source package; silent and skipped when it is there. The build compiles it with mingw.
# SQLite's own configure and make run with the host's compiler, whatever the caller exported (CMake's
# configure step exports the cross compiler as CC, CXX and RC).
set -euo pipefail
out=${1:?usage: sqlite-source.sh FOLDER}
[ -f "$out/sqlite3.c" ] && [ -f "$out/sqlite3.h" ] && exit 0
echo "== Making SQLite's source from Debian's sqlite3 source package (about a minute) =="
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
log="$work/log"
# Runs one step with its output in the log; on failure says which step failed and shows the log's end.
step() {
  local what=$1; shift
  if ! "$@" >"$log" 2>&1; then
    echo "SQLite's source: $what failed:" >&2
    tail -n 20 "$log" >&2
    exit 1
  fi
}
host_build() {
  env -u CC -u CXX -u RC -u CPP -u CFLAGS -u CXXFLAGS -u CPPFLAGS -u LDFLAGS -u AR -u RANLIB -u LD \
      -u CONFIG_SITE CC=gcc "$@"
}
fetch() ( cd "$work" && apt-get source -qq --download-only sqlite3 )
unpack() ( cd "$work" && dpkg-source -x --no-check ./*.dsc src )
configure() ( mkdir -p "$work/build" && cd "$work/build" && host_build ../src/configure --with-tcl=/usr/lib/tcl8.6 )
amalgamate() ( cd "$work/build" && host_build make -j"$(nproc)" sqlite3.c )
step "apt-get source sqlite3" fetch
step "unpacking the source package" unpack
step "SQLite's configure (host compiler gcc, tclsh)" configure
step "make sqlite3.c" amalgamate
mkdir -p "$out"
cp "$work/build/sqlite3.c" "$work/build/sqlite3.h" "$out/"
