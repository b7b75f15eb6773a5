#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the demo need; silent when all are there.
set -euo pipefail
packages=(g++-mingw-w64-x86-64 mingw-w64-tools libwine-dev wine wine64 xvfb xauth cmake googletest imagemagick nlohmann-json3-dev tcl dpkg-dev gcc make fonts-wine python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "== Installing Debian packages (a few minutes on a new machine): ${missing[*]} =="
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
# SQLite's amalgamation from Debian's sqlite3 source package, into the build folder.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/sqlite-source.sh" "${OMBREL_BUILD:-$root/build}/thirdparty/sqlite3"
