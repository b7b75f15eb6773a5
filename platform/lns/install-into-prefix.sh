#!/usr/bin/env bash
# Lays the object server into the LonWorks stand-in (bin\) and registers it. Args: BUILD_DIR LONWORKS_DIR.
exec bash "$(dirname "$0")/../comserver/register-inproc-server.sh" "$1" "$2" platform/lns/LcaObjectServer.dll
