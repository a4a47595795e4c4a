#!/usr/bin/env bash
# tsdesigner answers --help and --version on the terminal like any command-line program: with no
# display to connect to, it prints and exits 0.
# Usage: check_command_line.sh TSDESIGNER VERSION
set -uo pipefail
designer=$1
version=$2
status=0
fail() {
  echo "FAILED: $*"
  status=1
}

for option in --help -h --help-all --version -v; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$designer" "$option" 2>&1)
  code=$?
  [ "$code" = 0 ] || { fail "tsdesigner $option exited $code: $out"; continue; }
  case $option in
    --version | -v) expected="Tessaly Designer $version" ;;
    *) expected="--no-update-check" ;;
  esac
  [[ "$out" == *"$expected"* ]] || fail "tsdesigner $option printed '$out', without '$expected'"
done
[ "$status" = 0 ] && echo "help and version printed without a display"
exit "$status"
