#!/usr/bin/env bash
# Builds Rotulex with AddressSanitizer and UndefinedBehaviorSanitizer in its own build directory
# and runs every test there, headless; any sanitizer report fails the run.
# ROTULEX_ASAN_BUILD_DIR (default build-asan) and ROTULEX_JOBS (default: all cores) tune it.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${ROTULEX_ASAN_BUILD_DIR:-build-asan}
jobs=${ROTULEX_JOBS:-$(nproc)}

# Debug keeps the program's own assertions on; the benchmarks measure nothing useful here.
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DROTULEX_SANITIZE=ON \
  -DROTULEX_BUILD_BENCHMARKS=OFF
cmake --build "$build_dir" -j "$jobs"

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan_suppressions.txt:print_suppressions=0
export QT_QPA_PLATFORM=offscreen

log=$build_dir/sanitizer-tests.log
status=0
ctest --test-dir "$build_dir" --output-on-failure --no-tests=error -j "$jobs" --output-log "$log" || status=$?

# A report that did not end its test (one printed from a destructor after the result was
# written, say) still fails the run.
if grep -E -n 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer' "$log"; then
  echo "Sanitizer reports found; see $log" >&2
  status=1
fi
exit "$status"
