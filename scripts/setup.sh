#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test Tessaly; installs only what is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  clang libclang-rt-14-dev
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  wine wine64
  python3
)
# Node may come from elsewhere than Debian (with its own npm): only the missing commands are installed.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi

# The independent .prc reader used by the palmrc tests.
if [ -f "$here/tests/palmrc/pdbcheck/package.json" ] && [ ! -d "$here/tests/palmrc/pdbcheck/node_modules/palm-pdb" ]; then
  (cd "$here/tests/palmrc/pdbcheck" && npm install --no-audit --no-fund --silent)
fi
