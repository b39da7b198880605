#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Rotulex developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up the machine, builds Rotulex and runs every test, headless: first the licence lines of
# every file (reuse lint), the normal build with warnings as errors, a print through a private
# CUPS and the packages, then the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, then short fuzz runs, then the Windows build and its checks under
# Wine.
# ROTULEX_TEST_BUILD_DIR (default build), ROTULEX_ASAN_BUILD_DIR (default build-asan) and
# ROTULEX_JOBS (default: all cores) tune it.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

build_dir=${ROTULEX_TEST_BUILD_DIR:-build}
export ROTULEX_JOBS=$jobs

stage() {
  echo "== $1 (${SECONDS}s so far)"
}

stage "set-up"
./scripts/setup.sh --tests

# Every file of the tree says its licence and copyright (REUSE): reuse lint names each file
# that does not, and fails the run.
stage "licence and copyright of every file (reuse lint)"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  reuse lint
else
  # A tree without git (a copy, an unpacked source archive): reuse would then read the build
  # folders too, so it reads a copy of the tree's own files (tree_files, lib.sh).
  tree_copy=$(mktemp -d)
  tree_files | tar --null -T - -cf - | tar -xf - -C "$tree_copy"
  lint_status=0
  (cd "$tree_copy" && reuse lint) || lint_status=$?
  rm -rf "$tree_copy"
  [ "$lint_status" -eq 0 ]
fi

stage "build with warnings as errors"
cmake --preset werror -B "$build_dir"
cmake --build "$build_dir" -j "$jobs"

stage "tests"
ctest --preset werror --test-dir "$build_dir" -j "$jobs"

stage "printing through CUPS"
./scripts/check_cups_print.sh "$build_dir"

stage "installation and Debian packages"
./scripts/check_packages.sh "$build_dir"

stage "tests under AddressSanitizer and UndefinedBehaviorSanitizer"
./scripts/sanitize.sh

# Short fuzz runs: scripts/fuzz.sh builds the fuzz targets with clang and runs each of them for
# the given time, failing on any finding.
if [ -x scripts/fuzz.sh ] && command -v clang++ >/dev/null; then
  stage "short fuzz runs"
  ./scripts/fuzz.sh --seconds 10
fi

# The Windows build from Debian's packages (Qt for Windows comes from a cache once built), then
# its checks under Wine against this build's page.
stage "Windows build and its checks under Wine"
./scripts/build-windows.sh
./scripts/check-windows.sh "$build_dir"

stage "all passed"
