#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Rotulex developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a finished build into a scratch directory and builds its Debian packages, then checks
# that each program comes with its menu entry, icons and software-centre data, that these pass
# the desktop's own validators, and that each package carries its files and Depends.
# Usage: check_packages.sh [BUILD-DIR]   (default: build)
# shellcheck disable=SC2154  # the rotulex_* figures come from the build's build_facts.sh
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

build_dir=${1:-build}
stage=$build_dir/install-check
failures=0
# The version, application ids, programs, icon sizes and declared Depends, as the build has
# them.
build_facts "$build_dir"
version=$rotulex_version

fail() {
  echo "check_packages: $*" >&2
  failures=$((failures + 1))
}

rm -rf "$stage"
cmake --install "$build_dir" --prefix "$stage" >/dev/null

# Width and height of a PNG, from its header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%d %d\n", $3 * 256 + $4, $7 * 256 + $8 }'
}

for variant in "${rotulex_variants[@]}"; do
  id=$rotulex_app_id_prefix.$variant
  desktop=$stage/share/applications/$id.desktop
  metainfo=$stage/share/metainfo/$id.metainfo.xml

  [ -x "$stage/bin/rotulex-$variant" ] || fail "rotulex-$variant is not installed"
  for file in "$desktop" "$metainfo" "$stage/share/icons/hicolor/scalable/apps/$id.svg"; do
    [ -f "$file" ] || fail "$file is not installed"
  done
  for size in "${rotulex_icon_sizes[@]}"; do
    png=$stage/share/icons/hicolor/${size}x${size}/apps/$id.png
    if [ ! -f "$png" ]; then
      fail "$png is not installed"
    elif [ "$(png_size "$png")" != "$size $size" ]; then
      fail "$png is $(png_size "$png"), not $size by $size"
    fi
  done

  desktop-file-validate "$desktop" || fail "$desktop does not validate"
  appstreamcli validate --no-net --explain "$metainfo" >/dev/null ||
    { appstreamcli validate --no-net "$metainfo"; fail "$metainfo does not validate"; }
  grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "$metainfo names no release $version"
  grep -qx "Exec=rotulex-$variant" "$desktop" || fail "$desktop does not start rotulex-$variant"
  grep -qx "Icon=$id" "$desktop" || fail "$desktop does not show icon $id"

  # The menu entry's command starts the program, which then waits for the operator.
  started=0
  PATH=$stage/bin:$PATH QT_QPA_PLATFORM=offscreen timeout 5 \
    sh -c "exec $(sed -n 's/^Exec=//p' "$desktop")" >"$stage/start-$variant.log" 2>&1 || started=$?
  [ "$started" -eq 124 ] ||
    { cat "$stage/start-$variant.log"; fail "rotulex-$variant ended at once (status $started)"; }
done

rm -rf "$build_dir/packages"
(cd "$build_dir" && cpack -G DEB >/dev/null)

for variant in "${rotulex_variants[@]}"; do
  deb=$(ls "$build_dir"/packages/rotulex-"${variant}"_"${version}"_*.deb 2>/dev/null || true)
  if [ -z "$deb" ]; then
    fail "no package rotulex-$variant $version"
    continue
  fi
  depends=$(dpkg-deb -f "$deb" Depends)
  # What the build declares, and the libraries dpkg-shlibdeps must have found.
  IFS=', ' read -r -a declared <<<"$rotulex_package_depends"
  for needed in "${declared[@]}" libc6 libqt6widgets6 libqt6printsupport6 libqt6gui6 \
    libjpeg62-turbo libcups2 libpoppler-qt6-3; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "$deb does not depend on $needed"
  done
  dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' | grep -v '/$' | sort >"$deb.files"
  id=$rotulex_app_id_prefix.$variant
  for file in /usr/bin/rotulex-$variant /usr/share/applications/$id.desktop \
    /usr/share/metainfo/$id.metainfo.xml /usr/share/icons/hicolor/scalable/apps/$id.svg \
    /usr/share/icons/hicolor/48x48/apps/$id.png; do
    grep -qx "$file" "$deb.files" || fail "$deb does not hold $file"
  done
  echo "$(basename "$deb"): Depends: $depends"
done

# The packages install side by side only if no two of them share a file.
for first in "${rotulex_variants[@]}"; do
  for second in "${rotulex_variants[@]}"; do
    [[ "$first" < "$second" ]] || continue
    shared=$(comm -12 "$build_dir"/packages/rotulex-"$first"_*.deb.files \
      "$build_dir"/packages/rotulex-"$second"_*.deb.files)
    [ -z "$shared" ] || fail "rotulex-$first and rotulex-$second both hold: $shared"
  done
done

if [ "$failures" -ne 0 ]; then
  echo "check_packages: $failures problem(s)" >&2
  exit 1
fi
echo "check_packages: all checks passed"
