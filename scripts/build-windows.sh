#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Rotulex developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds Rotulex for 64-bit Windows from Debian's own packages: Qt, libjpeg-turbo, FreeType,
# poppler and GoogleTest for Windows built once from Debian's sources into a cache outside the
# tree, then the programs, render-sheet and the pure libraries' tests, the dist/ folders and one
# NSIS installer per program.
# ROTULEX_JOBS (default: all cores), ROTULEX_WINDOWS_BUILD_DIR (default build-windows) and
# ROTULEX_WINDOWS_CACHE (default ${XDG_CACHE_HOME:-$HOME/.cache}/rotulex/windows) tune it.
# shellcheck disable=SC2154  # jobs and as_root come from lib.sh, rotulex_* from the build
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
tree=$PWD

build_dir=$(realpath -m "${ROTULEX_WINDOWS_BUILD_DIR:-build-windows}")
cache=$(realpath -m "${ROTULEX_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rotulex/windows}")
toolchain=$tree/cmake/windows-toolchain.cmake
triplet=x86_64-w64-mingw32

say() {
  echo "-- windows: $*" >&2
}

# The cross tools, Wine and NSIS, on top of what the Linux build needs.
install_packages() {
  ./scripts/setup.sh --windows
}

# apt-get source needs deb-src entries; they are written from the machine's own deb entries for
# this release, so the sources come from the same archive as the installed packages.
ensure_deb_src() {
  if grep -rqsE '^deb-src[[:space:]]|^Types:.*deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  local entries
  entries=$(
    {
      cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true
    } | awk -v codename="$codename" '$1 == "deb" && $0 ~ codename { sub(/^deb/, "deb-src"); print }'
    for file in /etc/apt/sources.list.d/*.sources; do
      [ -e "$file" ] || continue
      awk -v codename="$codename" '
        function flush() {
          if (stanza != "" && types ~ /(^| )deb( |$)/ && suites ~ codename) print stanza "\n"
          stanza = ""; types = ""; suites = ""
        }
        /^[[:space:]]*$/ { flush(); next }
        /^#/ { next }
        /^Types:/ { types = $0; sub(/^Types:[[:space:]]*/, "", types); $0 = "Types: deb-src" }
        /^Suites:/ { suites = $0 }
        { stanza = stanza (stanza == "" ? "" : "\n") $0 }
        END { flush() }
      ' "$file"
    done
  )
  if [ -z "$entries" ]; then
    echo "No deb entries for $codename found in the apt sources to derive deb-src entries from" >&2
    exit 1
  fi
  local target
  if grep -q '^Types:' <<<"$entries"; then
    target=/etc/apt/sources.list.d/rotulex-deb-src.sources
  else
    target=/etc/apt/sources.list.d/rotulex-deb-src.list
  fi
  say "writing $target"
  printf '%s\n' "$entries" | "${as_root[@]}" tee "$target" >/dev/null
  "${as_root[@]}" apt-get update -qq
}

# The parts built into the Windows programs (or into their folders), each as:
# what it is|the installed package whose source's version was built|its notice in licencas/.
# Qt comes first (its notice is Qt-fontes.txt); a package's Built-Using names further source
# packages its binaries were made from (the GCC run-time is built from gcc-12's source).
parts=(
  "Qt (Qt6Core, Qt6Gui, Qt6Widgets, Qt6PrintSupport and the plugins)|qt6-base-dev|Qt-copyright.txt"
  "libjpeg-turbo (in each program, for the start line's picture)|libjpeg62-turbo-dev|libjpeg-turbo-copyright.txt"
  "poppler (libpoppler and libpoppler-qt6, which read the text of PDF files)|libpoppler-qt6-dev|poppler-copyright.txt"
  "FreeType (in libpoppler)|libfreetype-dev|FreeType-copyright.txt"
  "the GCC run-time libraries (libgcc_s_seh-1.dll, libstdc++-6.dll; GPL-3.txt with the GCC Runtime Library Exception, in the file)|gcc-mingw-w64-x86-64-posix-runtime|GCC-copyright.txt"
  "libwinpthread-1.dll and the start-up code in each program (MinGW-w64)|mingw-w64-x86-64-dev|MinGW-w64-copyright.txt"
  "Qt's Brazilian Portuguese texts (translations/)|qt6-translations-l10n|Qt-traducoes-copyright.txt"
  "the Liberation Sans fonts (fonts/)|fonts-liberation|Liberation-copyright.txt"
)

# The source packages of the parts: one line "part|source package|version" each, Built-Using's
# included. ROTULEX_WINDOWS_SOURCE_VERSIONS ("package=version ..."; for the check of a missing
# one) asks for other versions than the installed ones.
source_packages() {
  local line part package source version built_using entry
  for line in "${parts[@]}"; do
    IFS='|' read -r part package _ <<<"$line"
    # A package installed for two architectures answers twice.
    source=$(dpkg-query -W -f='${source:Package}\n' "$package" | head -n 1)
    version=$(dpkg-query -W -f='${source:Version}\n' "$package" | head -n 1)
    echo "${part%% (*}|$source|$version"
    built_using=$(dpkg-query -W -f='${Built-Using}\n' "$package" | head -n 1)
    while read -r entry; do
      [ -n "$entry" ] || continue
      # "gcc-12 (= 12.2.0-14+deb12u1)"
      echo "${part%% (*} (built from ${entry%% *})|${entry%% *}|$(sed 's/.*(= *\(.*\))/\1/' <<<"$entry")"
    done < <(tr ',' '\n' <<<"$built_using" | sed 's/^ *//')
  done | while IFS='|' read -r part source version; do
    local asked
    for asked in ${ROTULEX_WINDOWS_SOURCE_VERSIONS:-}; do
      if [ "${asked%%=*}" = "$source" ]; then version=${asked#*=}; fi
    done
    echo "$part|$source|$version"
  done
}

# Whether the folder holds a whole source package: its .dsc and every file the .dsc names, with
# the SHA-256 the .dsc gives. Says what is wrong otherwise.
source_package_whole() {
  local folder=$1 dsc sum name
  dsc=$(find "$folder" -maxdepth 1 -name '*.dsc' | head -n 1)
  [ -n "$dsc" ] || { echo "no .dsc" >&2; return 1; }
  local listed=0
  while read -r sum _ name; do
    listed=$((listed + 1))
    if [ ! -f "$folder/$name" ]; then
      echo "$name is missing" >&2
      return 1
    fi
    if [ "$(sha256sum <"$folder/$name" | cut -d' ' -f1)" != "$sum" ]; then
      echo "$name does not match its SHA-256 in $(basename "$dsc")" >&2
      return 1
    fi
  done < <(awk '/^Checksums-Sha256:/ {on = 1; next} /^[^ ]/ {on = 0} on && NF == 3' "$dsc")
  [ "$listed" -gt 0 ] || { echo "$(basename "$dsc") names no files" >&2; return 1; }
}

# Debian's source package $2 at version $3 (for the part $1) in the cache, fetched once and
# kept (the source archive carries it); prints its folder. A package that cannot be fetched
# whole stops the build, naming the part; of build rules alone (windows_build_rules_only, lib.sh)
# the .dsc may do, marked "dsc-only" and fetched again at the next build.
source_package() {
  local part=$1 package=$2 version=$3
  # make cannot take the epoch's colon in a path.
  local folder=$cache/debian-sources/${package}_${version//:/_}
  if [ -e "$folder/whole" ] && source_package_whole "$folder" 2>/dev/null; then
    echo "$folder"
    return
  fi
  ensure_deb_src
  rm -rf "$folder" "$folder.partial"
  mkdir -p "$folder.partial"
  say "fetching the source package $package $version ($part)"
  local why
  if ! why=$(cd "$folder.partial" && apt-get source --download-only -qq "$package=$version" 2>&1 >/dev/null) ||
    ! why=$(source_package_whole "$folder.partial" 2>&1); then
    if is_build_rules_only "$package" && [ -n "$(find "$folder.partial" -maxdepth 1 -name "${package}_*.dsc")" ]; then
      find "$folder.partial" -maxdepth 1 -type f ! -name '*.dsc' -delete
      printf '%s\n' "$why" >"$folder.partial/dsc-only"
      echo "warning: only the .dsc of $part, Debian's source package $package $version (its build rules alone), could be fetched; the source archive says so:" >&2
      echo "$why" >&2
      mv "$folder.partial" "$folder"
      echo "$folder"
      return
    fi
    rm -rf "$folder.partial"
    echo "The source of $part, Debian's source package $package $version, could not be fetched whole; no Windows build without it:" >&2
    echo "$why" >&2
    return 1
  fi
  touch "$folder.partial/whole"
  mv "$folder.partial" "$folder"
  echo "$folder"
}

# Every part's source package, fetched before anything is built.
fetch_source_packages() {
  local part package version start=$SECONDS
  while IFS='|' read -r part package version; do
    source_package "$part" "$package" "$version" >/dev/null
  done < <(source_packages)
  say "every part's source package in the cache, whole ($((SECONDS - start)) s)"
}

# Unpacks Debian's source of a package (the installed version of binary package $2) under
# $cache/src and prints its folder.
debian_source() {
  local source_package=$1 binary_package=$2
  local version
  version=$(dpkg-query -W -f='${source:Version}' "$binary_package" | head -n 1)
  local folder=$cache/src/$source_package-${version//:/_}
  if [ ! -e "$folder.stamp" ]; then
    local kept
    kept=$(source_package "$source_package" "$source_package" "$version")
    rm -rf "$folder"
    mkdir -p "$folder"
    dpkg-source -q -x "$(find "$kept" -maxdepth 1 -name '*.dsc' | head -n 1)" \
      "$folder/$source_package-src" >&2
    touch "$folder.stamp"
  fi
  find "$folder" -mindepth 1 -maxdepth 1 -type d -name "$source_package-*" | head -n 1
}

# Once a build from it has finished, the unpacked source only takes room in the cache.
drop_debian_source() {
  local folder
  folder=$(dirname "$1")
  rm -rf "$folder" "$folder.stamp"
}

# A cache folder for a build of $1 keyed by the given words (version, options, toolchain); a
# folder whose stamp is missing is a half-finished build and is started again.
cache_folder() {
  local name=$1
  shift
  local key
  key=$( (printf '%s\n' "$@"; cat "$toolchain") | sha256sum | cut -c1-12)
  echo "$cache/$name-$key"
}

qt_configure=(
  -xplatform win32-g++ -qt-host-path /usr -release -shared -nomake tests -nomake examples
  -no-opengl -no-dbus -no-feature-sql -no-feature-network -no-feature-testlib
  -no-feature-concurrent -no-feature-xml -no-feature-androiddeployqt
  -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion
  -no-feature-tabletevent
)

build_qt() {
  local version
  version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
  qt_prefix=$(cache_folder "qt-${version%%+*}" "$version" "${qt_configure[@]}")/install
  local folder=${qt_prefix%/install}
  if [ -e "$folder/stamp" ]; then
    say "Qt for Windows from the cache: $folder"
    return
  fi
  local source
  source=$(debian_source qt6-base qt6-base-dev)
  rm -rf "$folder"
  mkdir -p "$folder/build"
  say "building Qt $version for Windows in $folder with $jobs jobs"
  local start=$SECONDS
  (
    cd "$folder/build"
    "$source/configure" -prefix "$qt_prefix" "${qt_configure[@]}" -- \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >configure.log 2>&1 ||
      { tail -n 40 configure.log; exit 1; }
    cmake --build . --parallel "$jobs" >build.log 2>&1 || { tail -n 40 build.log; exit 1; }
    cmake --install . >install.log 2>&1 || { tail -n 40 install.log; exit 1; }
  )
  mv "$folder"/build/*.log "$folder/"
  rm -rf "$folder/build"
  echo "$((SECONDS - start)) s with $jobs jobs" >"$folder/stamp"
  drop_debian_source "$source"
  say "Qt for Windows built in $((SECONDS - start)) s"
}

# libjpeg-turbo, static, for the start-line preview's thumbnail.
build_libjpeg() {
  local version
  version=$(dpkg-query -W -f='${source:Version}' libjpeg62-turbo-dev)
  local options=(-DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
    -DCMAKE_BUILD_TYPE=Release)
  local folder
  folder=$(cache_folder libjpeg-turbo "$version" "${options[@]}")
  jpeg_prefix=$folder/install
  if [ -e "$folder/stamp" ]; then
    return
  fi
  local source
  source=$(debian_source libjpeg-turbo libjpeg62-turbo-dev)
  rm -rf "$folder"
  mkdir -p "$folder"
  say "building libjpeg-turbo $version for Windows"
  cmake -S "$source" -B "$folder/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$jpeg_prefix" "${options[@]}" >"$folder/build.log" 2>&1 &&
    cmake --build "$folder/build" --parallel "$jobs" >>"$folder/build.log" 2>&1 &&
    cmake --install "$folder/build" >>"$folder/build.log" 2>&1 ||
    { tail -n 40 "$folder/build.log"; exit 1; }
  rm -rf "$folder/build"
  touch "$folder/stamp"
  drop_debian_source "$source"
}

# GoogleTest from Debian's own copy of its source, static.
build_googletest() {
  local version
  version=$(dpkg-query -W -f='${Version}' googletest)
  local options=(-DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -DCMAKE_BUILD_TYPE=Release)
  local folder
  folder=$(cache_folder googletest "$version" "${options[@]}")
  gtest_prefix=$folder/install
  if [ -e "$folder/stamp" ]; then
    return
  fi
  rm -rf "$folder"
  mkdir -p "$folder"
  say "building GoogleTest $version for Windows"
  cmake -S /usr/src/googletest -B "$folder/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$gtest_prefix" "${options[@]}" >"$folder/build.log" 2>&1 &&
    cmake --build "$folder/build" --parallel "$jobs" >>"$folder/build.log" 2>&1 &&
    cmake --install "$folder/build" >>"$folder/build.log" 2>&1 ||
    { tail -n 40 "$folder/build.log"; exit 1; }
  rm -rf "$folder/build"
  touch "$folder/stamp"
}

# zbar's decoder library, static, without video, windows or image files, for the tests that
# read barcodes back; QR and SQ codes are left out (they need iconv, and Rotulex prints neither).
zbar_configure=(
  "--host=$triplet" --enable-static --disable-shared --disable-nls --disable-pthread --disable-doc
  --disable-video "--enable-codes=ean,databar,code128,code93,code39,codabar,i25"
  --without-x --without-xshm --without-xv --without-dbus --without-jpeg --without-imagemagick
  --without-gtk --without-gir --without-python --without-qt --without-qt5 --without-java
)

build_zbar() {
  local version
  version=$(dpkg-query -W -f='${source:Version}' libzbar-dev)
  local folder
  folder=$(cache_folder zbar "$version" "${zbar_configure[@]}")
  zbar_prefix=$folder/install
  if [ -e "$folder/stamp" ]; then
    return
  fi
  local source
  source=$(debian_source zbar libzbar-dev)
  rm -rf "$folder"
  mkdir -p "$folder"
  cp -a "$source" "$folder/build"
  say "building zbar $version for Windows"
  (
    cd "$folder/build"
    autoreconf -fi &&
      CC=$triplet-gcc-posix ./configure --prefix="$zbar_prefix" "${zbar_configure[@]}" &&
      make -j "$jobs" -C zbar &&
      make -C zbar install &&
      make install-pkgconfigDATA install-includeHEADERS install-zincludeHEADERS
  ) >"$folder/build.log" 2>&1 || { tail -n 40 "$folder/build.log"; exit 1; }
  rm -rf "$folder/build"
  touch "$folder/stamp"
  drop_debian_source "$source"
}

# FreeType, static, for poppler alone (Qt carries its own): no compressed fonts, no PNG glyphs,
# no HarfBuzz.
freetype_options=(-DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release -DFT_DISABLE_ZLIB=ON
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON)

build_freetype() {
  local version
  version=$(dpkg-query -W -f='${source:Version}' libfreetype-dev)
  local folder
  folder=$(cache_folder freetype "$version" "${freetype_options[@]}")
  freetype_prefix=$folder/install
  if [ -e "$folder/stamp" ]; then
    return
  fi
  local source
  source=$(debian_source freetype libfreetype-dev)
  rm -rf "$folder"
  mkdir -p "$folder"
  say "building FreeType $version for Windows"
  local start=$SECONDS
  cmake -S "$source" -B "$folder/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$freetype_prefix" "${freetype_options[@]}" >"$folder/build.log" 2>&1 &&
    cmake --build "$folder/build" --parallel "$jobs" >>"$folder/build.log" 2>&1 &&
    cmake --install "$folder/build" >>"$folder/build.log" 2>&1 ||
    { tail -n 40 "$folder/build.log"; exit 1; }
  rm -rf "$folder/build"
  echo "$((SECONDS - start)) s with $jobs jobs" >"$folder/stamp"
  drop_debian_source "$source"
}

# poppler, whose Qt 6 binding reads the text of PDF files: its core and the Qt 6 binding only,
# as DLLs, at -O1 (the build is short and reading a page's text is not where time goes). No
# decoders of pictures, no colour management, no network, no signatures, no other bindings, no
# tools: text needs none of them.
poppler_options=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=-O1 -DNDEBUG"
  "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" -DBUILD_SHARED_LIBS=ON -DENABLE_QT6=ON
  -DENABLE_QT5=OFF -DENABLE_CPP=OFF -DENABLE_GLIB=OFF -DENABLE_GOBJECT_INTROSPECTION=OFF
  -DENABLE_UTILS=OFF -DENABLE_BOOST=OFF -DENABLE_LIBCURL=OFF -DENABLE_ZLIB=OFF
  -DENABLE_LIBOPENJPEG=none -DENABLE_CMS=none -DENABLE_DCTDECODER=none -DRUN_GPERF_IF_PRESENT=OFF
  -DBUILD_GTK_TESTS=OFF -DBUILD_QT5_TESTS=OFF -DBUILD_QT6_TESTS=OFF -DBUILD_CPP_TESTS=OFF
  -DBUILD_MANUAL_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON -DCMAKE_DISABLE_FIND_PACKAGE_TIFF=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_JPEG=ON -DCMAKE_DISABLE_FIND_PACKAGE_NSS3=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_Cairo=ON)

# Our one change to poppler's build files, as the source archive carries it.
poppler_patch=$tree/packaging/windows/poppler-qt6-without-tests.patch

build_poppler() {
  local version
  version=$(dpkg-query -W -f='${source:Version}' libpoppler-qt6-dev)
  local folder
  folder=$(cache_folder poppler "$version" "${poppler_options[@]}" "$qt_prefix" "$freetype_prefix" \
    "$(cat "$poppler_patch")")
  poppler_prefix=$folder/install
  if [ -e "$folder/stamp" ]; then
    return
  fi
  local source
  source=$(debian_source poppler libpoppler-qt6-dev)
  rm -rf "$folder"
  mkdir -p "$folder"
  cp -a "$source" "$folder/source"
  # The Qt 6 binding asks for Qt's test library, which only its own tests use and which this
  # Qt leaves out: neither is asked for.
  patch -s -p1 -d "$folder/source" <"$poppler_patch"
  say "building poppler $version for Windows"
  local start=$SECONDS
  cmake -S "$folder/source" -B "$folder/build" \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_FIND_ROOT_PATH="$qt_prefix;$freetype_prefix" \
    -DCMAKE_INSTALL_PREFIX="$poppler_prefix" "${poppler_options[@]}" >"$folder/build.log" 2>&1 &&
    grep -q '^  qt6 wrapper: *yes' "$folder/build.log" &&
    cmake --build "$folder/build" --parallel "$jobs" >>"$folder/build.log" 2>&1 &&
    cmake --install "$folder/build" >>"$folder/build.log" 2>&1 ||
    { tail -n 40 "$folder/build.log"; exit 1; }
  rm -rf "$folder/build" "$folder/source"
  echo "$((SECONDS - start)) s with $jobs jobs" >"$folder/stamp"
  drop_debian_source "$source"
  say "poppler for Windows built in $((SECONDS - start)) s"
}

# rotulex-icon for the build machine: it paints the icons the Windows resources carry.
build_host_icon_tool() {
  say "building rotulex-icon for the build machine"
  cmake -S . -B "$build_dir/host" -DCMAKE_BUILD_TYPE=Release -DROTULEX_BUILD_TESTS=OFF \
    -DROTULEX_BUILD_BENCHMARKS=OFF >"$build_dir/host-configure.log" 2>&1 ||
    { tail -n 40 "$build_dir/host-configure.log"; exit 1; }
  cmake --build "$build_dir/host" --parallel "$jobs" --target rotulex-icon
  host_icon_tool=$build_dir/host/packaging/rotulex-icon
}

build_rotulex() {
  say "building Rotulex for Windows in $build_dir"
  PKG_CONFIG_LIBDIR=$zbar_prefix/lib/pkgconfig:$poppler_prefix/lib/pkgconfig:$freetype_prefix/lib/pkgconfig \
    cmake -S . -B "$build_dir/rotulex" \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_FIND_ROOT_PATH="$qt_prefix;$jpeg_prefix;$gtest_prefix;$zbar_prefix;$poppler_prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR=wine \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROTULEX_WERROR=ON \
    -DROTULEX_BUILD_BENCHMARKS=OFF -DROTULEX_TESTS_WITHOUT_QT=ON \
    -DROTULEX_HOST_ICON_TOOL="$host_icon_tool"
  cmake --build "$build_dir/rotulex" --parallel "$jobs"
}

# The compiler's run-time DLLs every program needs beside it; known once the compiler is there.
find_mingw_runtime() {
  mingw_runtime=()
  local dll
  for dll in libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll; do
    mingw_runtime+=("$(realpath "$($triplet-g++-posix -print-file-name=$dll)")")
  done
}

# The DLLs a program or library imports that are neither Windows' own nor in its folder.
missing_dlls() {
  local folder=$1
  local file
  find "$folder" -name '*.exe' -o -name '*.dll' | while read -r file; do
    $triplet-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'
  done | sort -u | while read -r dll; do
    case "${dll,,}" in
      qt6*.dll | lib*.dll)
        [ -e "$folder/$dll" ] || echo "$dll"
        ;;
    esac
  done
}

# The GPL's text: the tree's COPYING, or where a tree has none yet, Debian's copy of the same text.
gpl_text() {
  if [ -f "$tree/COPYING" ]; then echo "$tree/COPYING"; else echo /usr/share/common-licenses/GPL-3; fi
}

# Text files as Windows' Notepad shows them: CRLF line ends.
crlf() {
  sed -i 's/\r$//; s/$/\r/' "$@"
}

# copy_notice FROM TO TEXTS PREFIX: Debian's copyright file FROM as the notice TO, with every
# licence text it points to on a Debian machine (/usr/share/common-licenses/GPL-2 and the like)
# laid into the folder TEXTS as GPL-2.txt and the like, and each such path in the notice turned
# into that file's name (PREFIX before it: where TEXTS is, seen from TO). A path to a text this
# machine lacks stops the build.
copy_notice() {
  local from=$1 to=$2 texts=$3 prefix=$4 name target
  for name in $(grep -oE '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+-]' "$from" | sort -u); do
    # GPL, LGPL and GFDL are links to their latest versions.
    target=$(realpath -e "$name" 2>/dev/null) ||
      { echo "$from names $name, which this machine lacks" >&2; exit 1; }
    cp "$target" "$texts/$(basename "$target").txt"
  done
  {
    echo "Debian 12's copyright file of the package $(basename "$(dirname "$from")"). Where Debian's"
    echo "own names a licence's text as a file of a Debian machine, this copy names that text's"
    echo "file in licencas, beside Outras-partes.txt."
    echo
    PREFIX=$prefix perl -pe 'use Cwd "realpath";
      s{/usr/share/common-licenses/([A-Za-z0-9.+-]*[A-Za-z0-9+-])}{
        my $t = realpath("/usr/share/common-licenses/$1"); $t =~ s{.*/}{}; "$ENV{PREFIX}$t.txt" }ge' "$from"
  } >"$to"
  crlf "$to"
}

# The licences beside the program: Rotulex's (COPYING.txt, in the folder above, is written by
# the caller), Qt's (LGPL 3, and the GPL it builds on), with where their sources are (Debian's
# own qt6-base source package, the version built here, also in the source archive), and every
# other part's notice (Outras-partes.txt).
lay_out_licences() {
  local folder=$1 version
  version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
  mkdir -p "$folder"
  cp /usr/share/common-licenses/LGPL-3 "$folder/LGPL-3.txt"
  cp "$(gpl_text)" "$folder/GPL-3.txt"
  cp /usr/share/common-licenses/GPL-2 "$folder/GPL-2.txt"
  copy_notice /usr/share/doc/qt6-base-dev/copyright "$folder/Qt-copyright.txt" "$folder" ""
  {
    echo "Qt ${version%%+*} (Qt6Core, Qt6Gui, Qt6Widgets, Qt6PrintSupport and the plugins in"
    echo "platforms/ and styles/) is used under the GNU Lesser General Public License version 3"
    echo "(LGPL-3.txt, which builds on GPL-3.txt); Qt-copyright.txt names its authors and the"
    echo "licences of the parts it carries. The Qt libraries are built unchanged from the"
    echo "source package qt6-base, version $version, of Debian 12 (bookworm), which"
    echo "$source_archive_name holds (see Outras-partes.txt) and which is also found at:"
    echo
    echo "  apt-get source qt6-base=$version"
    echo "  https://sources.debian.org/src/qt6-base/$version/"
    echo "  https://snapshot.debian.org/package/qt6-base/$version/"
    echo
    echo "configured with: ${qt_configure[*]}"
    echo "Replacing Qt6*.dll and the plugins with other builds of the same Qt version is"
    echo "permitted and supported."
  } >"$folder/Qt-fontes.txt"
  lay_out_other_licences "$folder"
  crlf "$folder"/*.txt
}

# The notices of every other part the programs bring, each as Debian's copyright file of its
# source package (the licence texts it names beside it), and Outras-partes.txt naming them,
# their versions, the source archive and where else their sources are.
lay_out_other_licences() {
  local folder=$1
  local line part package file source version
  {
    echo "Rotulex is free software: you can redistribute it and/or modify it under the terms of"
    echo "the GNU General Public License as published by the Free Software Foundation, either"
    echo "version 3 of the License, or (at your option) any later version (COPYING.txt beside the"
    echo "program, and GPL-3.txt here). It comes with no warranty."
    echo
    echo "Sources: $source_archive_name, published beside these installers and"
    echo "MSI packages, holds the source of everything in this folder's program, as built:"
    echo "- rotulex-$rotulex_version/: Rotulex's own source at this build, with the scripts that built"
    echo "  the Windows programs from it (scripts/build-windows.sh, scripts/lib.sh, scripts/setup.sh,"
    echo "  cmake/windows-toolchain.cmake, packaging/windows/);"
    echo "- debian/: Debian 12's source package (.dsc with its tarballs) of every part named below"
    echo "  (and of gcc-12, which the GCC run-time libraries are built from), at the version built;"
    echo "- poppler-qt6-without-tests.patch: our one change to poppler's build files."
    echo
    echo "Besides Qt (Qt-fontes.txt), the programs bring these parts, each under its own"
    echo "licence; every file named here is the copyright file Debian 12 (bookworm) ships with"
    echo "the part, and the licence texts it names are the other .txt files of this folder."
    echo
    for line in "${parts[@]:1}"; do
      IFS='|' read -r part package file <<<"$line"
      source=$(dpkg-query -W -f='${source:Package}\n' "$package" | head -n 1)
      version=$(dpkg-query -W -f='${source:Version}\n' "$package" | head -n 1)
      copy_notice "/usr/share/doc/$package/copyright" "$folder/$file" "$folder" ""
      echo "- $part: $file; source package $source, version $version:"
      echo "    apt-get source $source=$version"
      echo "    https://sources.debian.org/src/$source/${version#*:}/"
      local built_using entry
      built_using=$(dpkg-query -W -f='${Built-Using}\n' "$package" | head -n 1)
      while read -r entry; do
        [ -n "$entry" ] || continue
        entry=$(sed 's/ *(= */=/; s/)$//' <<<"$entry")
        echo "    built from ${entry%%=*}'s source as well, version ${entry#*=}:"
        echo "    apt-get source $entry"
      done < <(tr ',' '\n' <<<"$built_using" | sed 's/^ *//')
    done
    echo
    echo "The licence texts: $(find "$folder" -maxdepth 1 -name '*.txt' ! -name '*-copyright.txt' \
      ! -name Outras-partes.txt ! -name Qt-fontes.txt -printf '%f\n' | sort | tr '\n' ' ')"
    echo
    echo "This software is based in part on the work of the Independent JPEG Group."
    echo "poppler is used under the GNU General Public License (GPL-2.txt, GPL-3.txt), built"
    echo "from its source package above with one change to its build files only: its Qt 6"
    echo "binding's tests are left out, and with them Qt's test library, which only they use"
    echo "(poppler-qt6-without-tests.patch in $source_archive_name)."
    echo "configured with: ${poppler_options[*]}"
    echo "FreeType configured with: ${freetype_options[*]}"
    echo "The fonts in fonts/ (Liberation Sans) carry their licence in fonts/LICENSE.txt."
  } >"$folder/Outras-partes.txt"
}

# A folder that runs the given program on Windows: the program, Qt's DLLs and plugins, the
# compiler's run-time DLLs, Qt's Brazilian Portuguese texts and the fonts that stand in for
# the design's where it lacks them.
lay_out_folder() {
  local folder=$1 program=$2
  rm -rf "$folder"
  mkdir -p "$folder/platforms" "$folder/styles" "$folder/translations" "$folder/fonts"
  cp "$program" "$folder/"
  local module
  for module in Core Gui Widgets PrintSupport; do
    cp "$qt_prefix/bin/Qt6$module.dll" "$folder/"
  done
  cp "$poppler_prefix"/bin/libpoppler*.dll "$folder/"
  cp "$qt_prefix/plugins/platforms/qwindows.dll" "$folder/platforms/"
  cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
  cp "${mingw_runtime[@]}" "$folder/"
  # qt_pt_BR.qm, the catalogue the program loads, is made of the other two; Qt refuses it
  # when one of them is missing.
  local catalogue
  for catalogue in qt qtbase qtmultimedia; do
    cp "/usr/share/qt6/translations/${catalogue}_pt_BR.qm" "$folder/translations/"
  done
  local style
  for style in Regular Bold Italic BoldItalic; do
    cp "/usr/share/fonts/truetype/liberation/LiberationSans-$style.ttf" "$folder/fonts/"
  done
  cp "$(gpl_text)" "$folder/COPYING.txt"
  crlf "$folder/COPYING.txt"
  lay_out_licences "$folder/licencas"
  copy_notice /usr/share/doc/fonts-liberation/copyright "$folder/fonts/LICENSE.txt" \
    "$folder/licencas" '..\licencas\'
  # Qt looks for its plugins beside the program; the translations are named here.
  printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' \
    >"$folder/qt.conf"
  find "$folder" \( -name '*.exe' -o -name '*.dll' \) -exec $triplet-strip --strip-unneeded {} +
  local missing
  missing=$(missing_dlls "$folder")
  if [ -n "$missing" ]; then
    echo "$(basename "$program") needs DLLs its folder lacks: $missing" >&2
    exit 1
  fi
}

# dist/rotulex-$1: the program's folder with its icon, as the installer installs it.
lay_out_dist() {
  local variant=$1
  local folder=$build_dir/dist/rotulex-$variant
  lay_out_folder "$folder" "$build_dir/rotulex/app/rotulex-$variant.exe"
  cp "$build_dir/rotulex/packaging/windows/rotulex-$variant.ico" "$folder/"
  say "dist/rotulex-$variant: $(du -sh "$folder" | cut -f1)"
}

# One installer per program; the titles, folder names and version come from the build
# (windows_facts.sh, written by packaging/windows/CMakeLists.txt).
build_installer() {
  local variant=$1
  # shellcheck source=/dev/null
  source "$build_dir/rotulex/windows_facts.sh"
  local title_var=rotulex_title_$variant folder_var=rotulex_folder_name_$variant
  local out=$build_dir/dist/rotulex-$variant-$rotulex_version-setup.exe
  # What the uninstaller removes: every file the installer copies, then their folders, deepest
  # first (the folder itself goes last, only when empty).
  local file_list=$build_dir/rotulex/installer-files-$variant.nsh
  # shellcheck disable=SC2016  # $INSTDIR is NSIS's, written as it is
  (
    cd "$build_dir/dist/rotulex-$variant"
    find . -type f | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
    find . -mindepth 1 -type d | awk '{print length($0) " " $0}' | sort -rn | cut -d' ' -f2- |
      sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|'
  ) >"$file_list"
  makensis -V2 -DFILE_LIST="$file_list" -DVARIANT="$variant" -DTITLE="${!title_var}" -DFOLDER_NAME="${!folder_var}" \
    -DAPP_ID="$rotulex_app_id_prefix.$variant" -DVERSION="$rotulex_version" -DCOPYRIGHT="$rotulex_copyright" \
    -DSOURCE="$build_dir/dist/rotulex-$variant" -DOUT_FILE="$out" \
    packaging/windows/rotulex.nsi
  say "$(basename "$out"): $(du -h "$out" | cut -f1)"
}

# The source archive beside the installers: Rotulex's source as built (the files git knows of,
# as they are in the work tree, uncommitted changes and new files included), every part's
# Debian source package and our patch to poppler, under rotulex-VERSION-fontes/. Written whole
# or not at all: an older archive goes first, and a part whose source cannot be had stops it.
make_source_archive() {
  local out=$build_dir/dist/$source_archive_name start=$SECONDS
  local top=${source_archive_name%.tar.xz}
  rm -f "$out" "$out.partial"
  mkdir -p "$build_dir/dist"
  local staging=$build_dir/fontes
  rm -rf "$staging"
  mkdir -p "$staging/$top/debian"
  local part package version folder
  while IFS='|' read -r part package version; do
    folder=$(source_package "$part" "$package" "$version") || return 1
    # Hard links where the cache shares the build's file system: the tarballs are large.
    find "$folder" -maxdepth 1 -type f ! -name whole ! -name dsc-only -exec cp -l -t "$staging/$top/debian" {} + 2>/dev/null ||
      find "$folder" -maxdepth 1 -type f ! -name whole ! -name dsc-only -exec cp -t "$staging/$top/debian" {} +
    if [ -e "$folder/dsc-only" ]; then
      echo "$part: $package $version (its .dsc only: the mirror this build used did not serve its tarball of Debian's build rules; the run-time's code is gcc-12's source)" >>"$staging/parts.txt"
    else
      echo "$part: $package $version" >>"$staging/parts.txt"
    fi
  done < <(source_packages)
  cp "$poppler_patch" "$staging/$top/"
  {
    echo "The sources of Rotulex $rotulex_version for Windows, as built:"
    echo
    echo "rotulex-$rotulex_version/  Rotulex's own source (GNU GPL version 3 or later, COPYING), the"
    echo "    files of the tree the programs were built from; scripts/build-windows.sh built"
    echo "    every part below from Debian's sources and the programs, folders and installers"
    echo "    (with scripts/lib.sh, scripts/setup.sh, cmake/windows-toolchain.cmake and"
    echo "    packaging/windows/); ./scripts/build-windows.sh in that folder, on Debian 12, does it"
    echo "    again."
    echo "debian/  Debian 12's source packages (.dsc with its tarballs; dpkg-source -x FILE.dsc"
    echo "    unpacks one) of every part the programs carry:"
    sed 's/^/    /' "$staging/parts.txt"
    echo "poppler-qt6-without-tests.patch  our one change to poppler's build files (patch -p1)."
  } | sed 's/$/\r/' >"$staging/$top/LEIA-ME.txt"
  # The tree's own files as they are now, not the ignored build folders (tree_files, lib.sh).
  local list=$staging/tree-files
  (cd "$tree" && tree_files) >"$list"
  local tar_options=(--sort=name --owner=0 --group=0 --numeric-owner)
  tar -C "$tree" "${tar_options[@]}" --null -T "$list" --transform "s|^|$top/rotulex-$rotulex_version/|" \
    -cf "$staging/archive.tar"
  tar -C "$staging" "${tar_options[@]}" -rf "$staging/archive.tar" "$top/LEIA-ME.txt" \
    "$top/$(basename "$poppler_patch")" "$top/debian"
  # The tarballs inside are compressed already: xz's fastest level packs the rest as well.
  xz -T "$jobs" -0 -c "$staging/archive.tar" >"$out.partial"
  mv "$out.partial" "$out"
  rm -rf "$staging"
  say "$source_archive_name: $(du -h "$out" | cut -f1) ($((SECONDS - start)) s)"
}

# One MSI package per program, for all users (packaging/windows/make-msi.sh, wixl).
build_msi() {
  local variant=$1
  local title_var=rotulex_title_$variant folder_var=rotulex_folder_name_$variant
  local upgrade_var=rotulex_upgrade_code_$variant
  local out=$build_dir/dist/rotulex-$variant-$rotulex_version.msi start=$SECONDS
  packaging/windows/make-msi.sh "$build_dir/dist/rotulex-$variant" "$variant" "${!title_var}" \
    "${!folder_var}" "$rotulex_app_id_prefix.$variant" "${!upgrade_var}" "$rotulex_version" "$out"
  say "$(basename "$out"): $(du -h "$out" | cut -f1) ($((SECONDS - start)) s)"
}

# --source-archive: the source archive alone, from the cache's source packages (fetched where
# missing) and the tree, into the build folder's dist/.
if [ "${1:-}" = --source-archive ]; then
  rotulex_version=$(sed -n 's/^project(Rotulex VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
  source_archive_name=rotulex-$rotulex_version-fontes.tar.xz
  make_source_archive
  exit
fi

install_packages
find_mingw_runtime
mkdir -p "$build_dir"
# Every part's source first, so that a missing one stops the build before the long builds.
fetch_source_packages
build_qt
build_libjpeg
build_googletest
build_zbar
build_freetype
build_poppler
build_host_icon_tool
build_rotulex
# The programs the build made, as it lists them (windows_facts.sh).
# shellcheck source=/dev/null
source "$build_dir/rotulex/windows_facts.sh"
source_archive_name=rotulex-$rotulex_version-fontes.tar.xz
for variant in "${rotulex_variants[@]}"; do lay_out_dist "$variant"; done
lay_out_licences "$build_dir/dist/licencas"
# render-sheet in a folder of its own, for the page check under Wine, with the offscreen
# platform the tool runs on unless told otherwise.
lay_out_folder "$build_dir/render-sheet" "$build_dir/rotulex/tools/render-sheet.exe"
cp "$qt_prefix/plugins/platforms/qoffscreen.dll" "$build_dir/render-sheet/platforms/"
# The print test the same way, printing through the Windows spooler.
lay_out_folder "$build_dir/print-test" "$build_dir/rotulex/tests/label_sheet/windows_print_test.exe"
cp "$qt_prefix/plugins/platforms/qoffscreen.dll" "$build_dir/print-test/platforms/"
# The text of a PDF page read back through poppler, for the checks.
lay_out_folder "$build_dir/pdf-probe" "$build_dir/rotulex/packaging/windows/pdf-text-probe.exe"
cp "$qt_prefix/plugins/platforms/qoffscreen.dll" "$build_dir/pdf-probe/platforms/"
for variant in "${rotulex_variants[@]}"; do build_installer "$variant"; done
for variant in "${rotulex_variants[@]}"; do build_msi "$variant"; done
make_source_archive
