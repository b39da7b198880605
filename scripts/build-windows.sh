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

# Unpacks Debian's source of a package (the installed version of binary package $2) under
# $cache/src and prints its folder.
debian_source() {
  local source_package=$1 binary_package=$2
  local version
  version=$(dpkg-query -W -f='${source:Version}' "$binary_package")
  # make cannot take the epoch's colon in a path.
  local folder=$cache/src/$source_package-${version//:/_}
  if [ ! -e "$folder.stamp" ]; then
    ensure_deb_src
    rm -rf "$folder"
    mkdir -p "$folder"
    say "fetching the source of $source_package $version"
    (cd "$folder" && apt-get source -qq "$source_package=$version" >&2)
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

build_poppler() {
  local version
  version=$(dpkg-query -W -f='${source:Version}' libpoppler-qt6-dev)
  local folder
  folder=$(cache_folder poppler "$version" "${poppler_options[@]}" "$qt_prefix" "$freetype_prefix")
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
  sed -i 's/COMPONENTS Core Gui Widgets Test QUIET/COMPONENTS Core Gui Widgets QUIET/;
    s/ AND Qt6Test_FOUND//' "$folder/source/CMakeLists.txt"
  sed -i '/^add_subdirectory(tests)$/d' "$folder/source/qt6/CMakeLists.txt"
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

# The licences of the Qt libraries beside the program (LGPL 3, and the GPL it builds on), with
# where their sources are: Debian's own qt6-base source package, the version built here.
lay_out_licences() {
  local folder=$1 version
  version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
  mkdir -p "$folder"
  cp /usr/share/common-licenses/LGPL-3 "$folder/LGPL-3.txt"
  cp /usr/share/common-licenses/GPL-3 "$folder/GPL-3.txt"
  cp /usr/share/common-licenses/GPL-2 "$folder/GPL-2.txt"
  cp /usr/share/doc/qt6-base-dev/copyright "$folder/Qt-copyright.txt"
  {
    echo "Qt ${version%%+*} (Qt6Core, Qt6Gui, Qt6Widgets, Qt6PrintSupport and the plugins in"
    echo "platforms/ and styles/) is used under the GNU Lesser General Public License version 3"
    echo "(LGPL-3.txt, which builds on GPL-3.txt); Qt-copyright.txt names its authors and the"
    echo "licences of the parts it carries. The Qt libraries are built unchanged from the"
    echo "source package qt6-base, version $version, of Debian 12 (bookworm):"
    echo
    echo "  apt-get source qt6-base=$version"
    echo "  https://sources.debian.org/src/qt6-base/$version/"
    echo "  https://snapshot.debian.org/package/qt6-base/$version/"
    echo
    echo "configured with: ${qt_configure[*]}"
    echo "Replacing Qt6*.dll and the plugins with other builds of the same Qt version is"
    echo "permitted and supported."
  } | sed 's/$/\r/' >"$folder/Qt-fontes.txt"
  lay_out_other_licences "$folder"
}

# The notices of every other part the programs bring, each as Debian's copyright file of its
# source package, and Outras-partes.txt naming them, their versions and where their sources are.
lay_out_other_licences() {
  local folder=$1
  local part package file source version
  {
    echo "Besides Qt (Qt-fontes.txt), the programs bring these parts, each under its own"
    echo "licence; every file named here is the copyright file Debian 12 (bookworm) ships with"
    echo "the part and holds its licence's text or names the one in this folder."
    echo
    while IFS='|' read -r part package file; do
      # A package installed for two architectures answers twice.
      source=$(dpkg-query -W -f='${source:Package}\n' "$package" | head -n 1)
      version=$(dpkg-query -W -f='${source:Version}\n' "$package" | head -n 1)
      cp "/usr/share/doc/$package/copyright" "$folder/$file"
      echo "- $part: $file; source package $source, version $version:"
      echo "    apt-get source $source=$version"
      echo "    https://sources.debian.org/src/$source/${version#*:}/"
    done <<'PARTS'
libjpeg-turbo (in each program, for the start line's picture)|libjpeg62-turbo|libjpeg-turbo-copyright.txt
poppler (libpoppler and libpoppler-qt6, which read the text of PDF files)|libpoppler-qt6-dev|poppler-copyright.txt
FreeType (in libpoppler)|libfreetype-dev|FreeType-copyright.txt
the GCC run-time libraries (libgcc_s_seh-1.dll, libstdc++-6.dll; GPL-3.txt with the GCC Runtime Library Exception, in the file)|gcc-mingw-w64-x86-64-posix-runtime|GCC-copyright.txt
libwinpthread-1.dll (MinGW-w64's winpthreads)|mingw-w64-x86-64-dev|MinGW-w64-copyright.txt
Qt's Brazilian Portuguese texts (translations/)|qt6-translations-l10n|Qt-traducoes-copyright.txt
PARTS
    echo
    echo "This software is based in part on the work of the Independent JPEG Group."
    echo "poppler is used under the GNU General Public License (GPL-2.txt, GPL-3.txt), built"
    echo "from its source package above with one change to its build files only: its Qt 6"
    echo "binding's tests are left out, and with them Qt's test library, which only they use."
    echo "configured with: ${poppler_options[*]}"
    echo "FreeType configured with: ${freetype_options[*]}"
    echo "The fonts in fonts/ (Liberation Sans) carry their licence in fonts/LICENSE.txt."
  } | sed 's/$/\r/' >"$folder/Outras-partes.txt"
  find "$folder" -name '*-copyright.txt' -exec sed -i 's/$/\r/' {} +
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
  cp /usr/share/doc/fonts-liberation/copyright "$folder/fonts/LICENSE.txt"
  lay_out_licences "$folder/licencas"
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
    -DAPP_ID="$rotulex_app_id_prefix.$variant" -DVERSION="$rotulex_version" \
    -DSOURCE="$build_dir/dist/rotulex-$variant" -DOUT_FILE="$out" \
    packaging/windows/rotulex.nsi
  say "$(basename "$out"): $(du -h "$out" | cut -f1)"
}

install_packages
find_mingw_runtime
mkdir -p "$build_dir"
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
