#!/usr/bin/env bash
# Runs the Windows test program headless under Wine in a temporary prefix, made once per run.
# Usage: run_wine_tests.sh <wine> <program.exe> [test name filter]
set -euo pipefail
wine=$1
program=$2
shift 2

prefix=$(mktemp -d "${TMPDIR:-/tmp}/tsy-wine-XXXXXX")
export WINEPREFIX=$prefix WINEDEBUG=-all WINEARCH=win64
# The fake "msi.dll" beside the program replaces Wine's own; no Mono or Gecko set-up prompts.
export WINEDLLOVERRIDES="msi=n;mscoree=;mshtml="
wineserver=$(dirname "$(command -v "$wine")")/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
cleanup() {
  "$wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$prefix"
}
trap cleanup EXIT

# The null graphics driver: windows and dialogs exist and run their message loops, nothing is drawn.
# The set-up's processes started with the default driver; restart so the program gets the null one.
"$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
"$wineserver" -k >/dev/null 2>&1 || true
"$wineserver" -w >/dev/null 2>&1 || true
"$wine" "$program" "$@"
