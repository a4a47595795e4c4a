#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks; installs only what is missing.
#   setup.sh          what the designer, tsbuild, pilrc and build-prc need to build and run
#   setup.sh --tests  that, and everything the tests need as well
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # the phone form's workbook (.xlsx) is written by libxlsxwriter
  libxlsxwriter-dev
  # the paper form's PDF embeds a real TrueType font, found through fontconfig
  fonts-dejavu-core fontconfig
)
tests=false
if [ "${1:-}" = "--tests" ]; then
  tests=true
  packages+=(
    # the sanitizer build with its libFuzzer targets; llvm's symbolizer names the lines in reports;
    # lld links its many test programs three times faster than the default linker
    clang libclang-rt-14-dev llvm-14 lld
    # the Windows build of TsyCondInst and its tests under Wine
    g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
    wine wine64
    # the .deb package: CPack needs file and dpkg-shlibdeps (dpkg-dev)
    file dpkg-dev
    # the question list read back by Python's csv and html.parser; the phone form's workbook by openpyxl
    python3 python3-openpyxl
    # the paper form read back by an independent PDF reader (pdftotext, pdfinfo, pdftoppm)
    poppler-utils
  )
  # Node may come from elsewhere than Debian (with its own npm): only the missing commands are installed.
  command -v node >/dev/null 2>&1 || packages+=(nodejs)
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # Debian's recommended extras (documentation, other graphics drivers, Wine's 32-bit half and its
  # fonts, git for npm) are not needed to build, run or test.
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The independent .prc reader used by the palmrc tests.
if $tests && [ -f "$here/tests/palmrc/pdbcheck/package.json" ] \
  && [ ! -d "$here/tests/palmrc/pdbcheck/node_modules/palm-pdb" ]; then
  (cd "$here/tests/palmrc/pdbcheck" && npm install --no-audit --no-fund --loglevel=error)
fi

# ODK's form engine, which loads and fills the exported phone forms: the exact versions of the
# committed lock file, installed once here, never while the tests run.
if $tests && [ -f "$here/tests/exports/odk/package-lock.json" ] \
  && [ ! -d "$here/tests/exports/odk/node_modules/@getodk/xforms-engine" ]; then
  (cd "$here/tests/exports/odk" && npm ci --no-audit --no-fund --loglevel=error)
fi
