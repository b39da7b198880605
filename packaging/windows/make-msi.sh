#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Rotulex developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the MSI package of one Rotulex program from its dist folder with wixl (msitools):
#   make-msi.sh DIST_FOLDER VARIANT TITLE FOLDER_NAME APP_ID UPGRADE_CODE VERSION OUT_FILE
# Every file of the folder is harvested by wixl-heat; the program itself is written by hand in
# rotulex.wxs, with its Start-menu entry.
set -euo pipefail
dist=$(realpath "$1") variant=$2 title=$3 folder_name=$4 app_id=$5 upgrade_code=$6 version=$7
out=$(realpath -m "$8")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The folder's own files first, then each subfolder's: wixl-heat makes one directory entry per
# run of files in the same folder.
(
  cd "$dist"
  find . -maxdepth 1 -type f | LC_ALL=C sort
  find . -mindepth 2 -type f | LC_ALL=C sort
) | sed 's|^\./||' |
  wixl-heat --prefix "" --component-group ProgramFiles --var var.SOURCE \
    --directory-ref INSTALLDIR --win64 --exclude "rotulex-$variant.exe" >"$work/files.wxs"
# wixl takes the files' paths relative to the folder it runs in.
cd "$dist"
rm -f "$out.partial"
wixl --arch x64 -D Win64=yes -D SOURCE=. -D VARIANT="$variant" -D TITLE="$title" \
  -D FOLDER_NAME="$folder_name" -D APP_ID="$app_id" -D UPGRADE_CODE="$upgrade_code" \
  -D VERSION="$version" -o "$out.partial" "$here/rotulex.wxs" "$work/files.wxs"
# wixl says little and exits 0 when its database refuses a row: only a written file counts.
[ -s "$out.partial" ] || { echo "wixl wrote no $(basename "$out")" >&2; exit 1; }
mv "$out.partial" "$out"
