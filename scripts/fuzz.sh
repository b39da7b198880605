#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Rotulex developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang and runs each for a while (default 60 s, --seconds N),
# printing executions and findings per target; exits non-zero when any target found something.
# ROTULEX_JOBS (default: all cores) sets the build's parallel jobs.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

seconds=60
build_dir=build-fuzz
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --seconds=*) seconds="${1#*=}"; shift ;;
    --build-dir) build_dir="$2"; shift 2 ;;
    --build-dir=*) build_dir="${1#*=}"; shift ;;
    -h|--help)
      echo "usage: scripts/fuzz.sh [--seconds N] [--build-dir DIR] [target ...]"
      exit 0 ;;
    --*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz.sh: --seconds takes a whole number of seconds, not '$seconds'" >&2
  exit 2
fi

./scripts/setup.sh
cmake --preset fuzz -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j "$jobs"

if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets <"$build_dir/fuzz_targets.txt"
fi

# New inputs go to the build directory; the seeds in the tree are only read.
run_dir="$build_dir/fuzz-runs"
mkdir -p "$run_dir"
failed=()
summary=()
for target in "${targets[@]}"; do
  binary="$build_dir/fuzz/fuzz_$target"
  seeds="fuzz/corpus/$target"
  if [ ! -x "$binary" ] || [ ! -d "$seeds" ]; then
    echo "fuzz.sh: no fuzz target '$target' (or no seeds in $seeds)" >&2
    exit 2
  fi
  corpus="$run_dir/$target/corpus"
  findings="$run_dir/$target/findings"
  log="$run_dir/$target/log"
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"

  echo "== $target: ${seconds} s"
  status=0
  # A finding (crash, sanitizer report, broken property, hang) ends the target's run and leaves
  # its input in the findings folder.
  ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}" \
  UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}" \
    "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "$seeds" >"$log" 2>&1 || status=$?

  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  per_second=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  found=$(find "$findings" -type f | wc -l)
  line=$(printf '%-24s %12s executions %9s exec/s %3d findings' \
    "$target" "${executions:-?}" "${per_second:-?}" "$found")
  summary+=("$line")
  echo "$line"
  if [ "$status" -ne 0 ] || [ "$found" -gt 0 ]; then
    failed+=("$target")
    echo "-- $target failed (exit $status); log $log:"
    grep -E 'property broken|ERROR: |runtime error|SUMMARY|Test unit written' "$log" | head -20 || true
    for artifact in "$findings"/*; do
      [ -f "$artifact" ] && echo "   reproduce: $binary $artifact"
    done
  fi
done

echo
echo "== fuzzing summary (${seconds} s per target)"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "findings in: ${failed[*]}"
  exit 1
fi
echo "no findings"
