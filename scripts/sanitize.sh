#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Rotulex developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Rotulex with AddressSanitizer and UndefinedBehaviorSanitizer in its own build directory
# and runs every test there, headless; any sanitizer report fails the run.
# ROTULEX_ASAN_BUILD_DIR (default build-asan) and ROTULEX_JOBS (default: all cores) tune it.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

build_dir=${ROTULEX_ASAN_BUILD_DIR:-build-asan}

# The asan preset: a Debug build, so that the program's own assertions stay on, without the
# benchmarks, which measure nothing useful here; its test preset sets the sanitizers' options.
cmake --preset asan -B "$build_dir"
cmake --build "$build_dir" -j "$jobs"

export QT_QPA_PLATFORM=offscreen

log=$build_dir/sanitizer-tests.log
status=0
ctest --preset asan --test-dir "$build_dir" -j "$jobs" --output-log "$log" || status=$?

# A report that did not end its test (one printed from a destructor after the result was
# written, say) still fails the run.
if grep -E -n 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer' "$log"; then
  echo "Sanitizer reports found; see $log" >&2
  status=1
fi
exit "$status"
