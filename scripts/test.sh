#!/usr/bin/env bash
# Set-up, build, every test (unit, widget, cross-built Windows under Wine), then each fuzz target.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
build=${TESSALY_BUILD_DIR:-$here/build}
status=0
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" -LE fuzz) || status=1

fuzz=${TESSALY_FUZZ_BUILD_DIR:-$here/build-fuzz}
cmake -S "$here" -B "$fuzz" -G Ninja -DTESSALY_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$fuzz" --parallel "$(nproc)" --target fuzz_targets
(cd "$fuzz" && ctest --output-on-failure --parallel "$(nproc)" -L fuzz) || status=1
exit $status
