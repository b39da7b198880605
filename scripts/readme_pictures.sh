#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Rotulex developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's two pictures in docs/: Rotulex DU-E's main window with numbers in its list,
# as scripts/screenshots.sh pictures it, and a full sheet of 27 DU-E labels as render-sheet
# writes its page, scaled down for the page the README is read on.
# Needs what scripts/setup.sh --tests installs, and ImageMagick (convert) for the scaling.
# ROTULEX_BUILD_DIR (default build) is the build to use.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

build=${ROTULEX_BUILD_DIR:-build}
command -v convert >/dev/null || { echo "readme_pictures: needs ImageMagick's convert" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

ROTULEX_STARTS=1 ./scripts/screenshots.sh "$scratch/shots" >"$scratch/shots.log" 2>&1 ||
  { cat "$scratch/shots.log" >&2; exit 1; }
cp "$scratch/shots/due-main.png" docs/main-window.png

# Nine DU-E numbers (their check digits right), three labels each: every label of the sheet.
cmake --build "$build" -j "$jobs" --target render-sheet >/dev/null
"$build/tools/render-sheet" --variant due --kind DU-E --copies 3 --start-row 1 --dpi 300 \
  --out "$scratch/sheet.png" 24BR0000170788 19BR0003000299 17BR0000451567 25BR0009939090 \
  24BR0004140034 23BR0000759552 23BR0003834539 23BR0009538940 24BR0000393183
# Scaled without dithering, so that the bars stay bars at 560 pixels across.
convert "$scratch/sheet.png" -filter Triangle -resize 560x +dither -colors 16 -strip \
  docs/printed-sheet.png
echo "readme_pictures: wrote docs/main-window.png and docs/printed-sheet.png"
