#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Rotulex developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Counts the files Rotulex DE/DSE looks for in vain once its window is shown: runs
# build/tools/lookup-tour (or the program given) under strace, on an X server of its own (Xvfb;
# offscreen without it), and lists every look-up answered ENOENT after the window is mapped and
# after "Gerar códigos". None may be the program's; those made by the libraries below for their
# own needs are listed apart and allowed. Exit status 1 on any other, 77 without strace.
# Usage: scripts/check_file_lookups.sh [LOOKUP-TOUR]
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

tour=${1:-build/tools/lookup-tour}
command -v strace >/dev/null || { echo "strace is not installed: skipped"; exit 77; }
[ -x "$tour" ] || { echo "no $tour: build it first" >&2; exit 1; }

scratch=$(mktemp -d)
xvfb_pid=
# shellcheck disable=SC2317  # cleanup runs from the EXIT trap
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

if command -v Xvfb >/dev/null; then
  start_xvfb 1280x1024
  platform=xcb
else
  platform=offscreen
fi

log=$scratch/lookups.strace
# LeakSanitizer cannot run under ptrace: a sanitizer build's tour leaves the leak check to the
# other tests. AddressSanitizer's strndup check is off for the tour alone: at start, now and
# then, it reports libxkbcommon-x11 copying a keymap name with strndup one byte past the end of
# the X server's reply (inside the X libraries, before any of Rotulex's code runs; seen only with
# the tour's own Xvfb). Rotulex itself calls no strndup.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:intercept_strndup=0
if ! QT_QPA_PLATFORM=$platform strace -f -qq -e trace=openat,stat,statx,newfstatat,access \
    -o "$log" "$tour" 2>"$scratch/tour.err"; then
  cat "$scratch/tour.err" >&2
  echo "the tour did not finish" >&2
  exit 1
fi

# Not the program's, each met once per run or per print-system question:
# - Qt's plugin loader looking for a printsupport folder beside the program, and glibc's loader
#   for a build of the plugin for this processor (.so.avx2, glibc-hwcaps), at the first printer;
# - libcups reading its optional client.conf and looking for the local scheduler's socket, and
#   GnuTLS, which libcups loads with it at the first print-system question, its optional
#   system-wide /etc/gnutls/config (absent on a minimal Debian);
# - glibc looking for the translation of its error texts (libc.mo);
# - libXcursor looking for the pointer's shape in the cursor themes (cursors/, index.theme of a
#   cursor theme under ~/.icons, where Qt looks for no icon), once per shape.
not_ours='/printsupport"|\.so\.avx2"|glibc-hwcaps|/cups/client\.conf"|/\.cups/client\.conf"|cups\.sock"|"/etc/gnutls/config"|/LC_MESSAGES/libc\.mo"|/cursors/|/\.icons/[^/"]+/index\.theme"'

report() {
  local from=$1 to=$2 what=$3 misses theirs ours
  misses=$(awk -v from="$from" -v to="$to" '
    index($0, "/rotulex-lookup-mark/" from "\"") { on = 1; next }
    index($0, "/rotulex-lookup-mark/" to "\"") { on = 0 }
    on && /= -1 ENOENT/ && !/rotulex-lookup-mark/' "$log")
  theirs=$(printf '%s\n' "$misses" | grep -cE "$not_ours" || true)
  ours=$(printf '%s\n' "$misses" | grep -vE "$not_ours" | grep -c . || true)
  echo "$what: $ours failed look-ups by the program, $theirs by the libraries (allowed)"
  if [ "$ours" -gt 0 ]; then
    printf '%s\n' "$misses" | grep -vE "$not_ours" | grep -oE '"[^"]*"' | sort | uniq -c |
      sort -rn | head -20
  fi
  [ "$ours" -eq 0 ]
}

grep -q 'rotulex-lookup-mark/mapped' "$log" || { echo "the window was never mapped" >&2; exit 1; }
failed=0
report mapped typed "after the window is mapped (platform $platform)" || failed=1
report typed preview-shown 'after "Gerar códigos", the preview open' || failed=1
report preview-shown ended "after the preview closes, to the end" || failed=1
exit "$failed"
