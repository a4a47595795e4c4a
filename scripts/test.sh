#!/usr/bin/env bash
# Set-up, build, every test (unit, widget, cross-built Windows under Wine, the .deb package), the Qt
# tests again built by clang with AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz
# target, built in that same sanitized tree. Ends with the time of each phase and one line counting
# every test that ran.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSALY_BUILD_DIR:-$here/build}
sanitized=${TESSALY_SANITIZE_BUILD_DIR:-$here/build-asan}
jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# Wall-clock and processor time (user + system, of everything the phase started) per phase.
# `times` must run in this shell, not in a subshell, to see the finished children.
phase_lines=()
read_cpu() {
  times >"$logs/times"
  cpu=$(awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/); printf "%d\n", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' \
    "$logs/times")
}
phase_line() {
  printf 'Phase %-16s %5d s wall, %5d s processor' "$1:" "$2" "$3"
}
read_cpu
phase_wall=$SECONDS
phase_cpu=$cpu
end_phase() {
  read_cpu
  phase_lines+=("$(phase_line "$1" $((SECONDS - phase_wall)) $((cpu - phase_cpu)))")
  phase_wall=$SECONDS
  phase_cpu=$cpu
}

"$here/scripts/setup.sh" --tests
end_phase set-up

"$here/scripts/build.sh"
end_phase build

status=0
(cd "$build" && ctest --output-on-failure --parallel "$jobs" -LE fuzz) 2>&1 | tee "$logs/tests.log" \
  || status=1
end_phase tests

# One clang tree for the sanitized Qt tests and the fuzz targets. -O1 with line tables only is what
# the sanitizers are made for: every check stays, the compiler has less to do, and reports still
# name the file and line.
cmake -S "$here" -B "$sanitized" -G Ninja -DTESSALY_ASAN=ON -DTESSALY_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" >/dev/null
cmake --build "$sanitized" --parallel "$jobs" --target tessaly_qt_tests fuzz_targets
end_phase "sanitized build"

# The fast tests (core, windows, tools) once more, stopping at the first fault either sanitizer finds.
(cd "$sanitized" && ctest --output-on-failure --parallel "$jobs" -L qt) 2>&1 | tee "$logs/sanitized.log" \
  || status=1
end_phase "sanitized tests"

# Each fuzz target has a processor to itself for its whole run.
(cd "$sanitized" && ctest --output-on-failure --parallel "$jobs" -L fuzz) 2>&1 | tee "$logs/fuzz.log" \
  || status=1
end_phase fuzz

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
read_cpu
phase_lines+=("$(phase_line all $SECONDS "$cpu")")
printf '%s\n' "${phase_lines[@]}"
echo "Total: $((total - failed)) passed, $failed failed"
exit $status
