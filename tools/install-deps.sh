#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the demo need; silent when all are there.
set -euo pipefail
packages=(g++-mingw-w64-x86-64 mingw-w64-tools libwine-dev wine wine64 xvfb xauth cmake googletest imagemagick nlohmann-json3-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}" >/dev/null
