#!/usr/bin/env bash
# Set-up, build, every test (unit, widget, cross-built Windows under Wine, the .deb package), the Qt
# tests again built with AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" --tests
"$here/scripts/build.sh"
build=${TESSALY_BUILD_DIR:-$here/build}
sanitized=${TESSALY_SANITIZE_BUILD_DIR:-$here/build-asan}
fuzz=${TESSALY_FUZZ_BUILD_DIR:-$here/build-fuzz}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

status=0
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" -LE fuzz) 2>&1 | tee "$logs/tests.log" \
  || status=1

# The fast tests (core, windows, tools) once more, stopping at the first fault either sanitizer finds.
cmake -S "$here" -B "$sanitized" -G Ninja -DTESSALY_ASAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$sanitized" --parallel "$(nproc)" --target tessaly_qt_tests
(cd "$sanitized" && ctest --output-on-failure --parallel "$(nproc)" -L qt) 2>&1 | tee "$logs/sanitized.log" \
  || status=1

cmake -S "$here" -B "$fuzz" -G Ninja -DTESSALY_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$fuzz" --parallel "$(nproc)" --target fuzz_targets
(cd "$fuzz" && ctest --output-on-failure --parallel "$(nproc)" -L fuzz) 2>&1 | tee "$logs/fuzz.log" \
  || status=1

# One closing line for all three runs: CTest's own summary only speaks of the last.
total=0
failed=0
for log in "$logs/tests.log" "$logs/sanitized.log" "$logs/fuzz.log"; do
  summary=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
  if [ -z "$summary" ]; then
    status=1
    continue
  fi
  failed=$((failed + $(sed -E 's/.* ([0-9]+) tests? failed out of.*/\1/' <<<"$summary")))
  total=$((total + $(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$summary")))
done
[ "$failed" -eq 0 ] || status=1
echo
echo "Total: $((total - failed)) passed, $failed failed"
exit $status
