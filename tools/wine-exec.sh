#!/usr/bin/env bash
# Runs a Windows program under Wine with the project's prefix.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-env.sh"
exec wine "$@"
