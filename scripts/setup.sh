#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Rotulex developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Rotulex needs, on a machine as bare as a minimal Debian 12, and
# does nothing when all of them are already there. What it installs depends on the mode:
#   (none)      building and starting the programs (scripts/run.sh): the compiler, CMake, Qt,
#               libjpeg, poppler's Qt 6 binding and the fonts; no test tool;
#   --packages  that and what makes the Debian packages (cpack -G DEB);
#   --tests     everything the test command (scripts/test.sh) needs;
#   --windows   that and what cross-building Rotulex for Windows and checking that build under
#               Wine need.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

mode=${1:-}
case "$mode" in
  ""|--packages|--tests|--windows) ;;
  *) echo "usage: $0 [--packages|--tests|--windows]" >&2; exit 2 ;;
esac

# The build and the programs' own libraries (libpoppler-qt6-dev reads the text of PDF files the
# clerk opens, libcups2-dev asks the print system of queues and jobs); Qt's Portuguese texts,
# its platform plugins that put the window on an X11 or Wayland desktop (Qt only recommends
# them) and the labels' fonts, which the programs load at run time.
packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-translations-l10n qt6-qpa-plugins libpoppler-qt6-dev
  libjpeg-dev libcups2-dev
  fonts-liberation
)

# The Debian packages: dpkg-dev (dpkg-shlibdeps) and file, which dpkg-shlibdeps needs under
# CPack.
package_packages=(dpkg-dev file)

# The tests: libzbar-dev and libzxing-dev read the tests' barcodes back; GoogleTest and Google
# Benchmark; poppler-utils (pdftoppm, pdfinfo, pdfimages, pdftotext) reads the tests' pages;
# qpdf turns and crops the tests' PDF pages as a clerk's PDF tool does;
# cups, cups-client and printer-driver-cups-pdf make the private print queue; xvfb, xauth,
# x11-utils (xwininfo) and xdotool show and drive the windows in scripts/screenshots.sh; clang
# with libclang-rt-14-dev builds the fuzz targets; desktop-file-utils and appstream check the
# menu entries and software-centre data, lintian the Debian packages, and reuse that every file
# of the tree says its licence and copyright; strace counts the files the program looks for in
# vain (scripts/check_file_lookups.sh).
test_packages=(
  libzbar-dev libzxing-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils qpdf xvfb xauth x11-utils xdotool
  cups cups-client printer-driver-cups-pdf
  clang libclang-rt-14-dev
  desktop-file-utils appstream lintian reuse strace
)

# scripts/build-windows.sh and scripts/check-windows.sh: the MinGW-w64 cross compilers, what
# builds the Windows Qt, zbar, libjpeg-turbo, FreeType, poppler and GoogleTest from Debian's
# sources (libpoppler-qt6-dev and libfreetype-dev name the versions), NSIS, 7-Zip, wixl and
# msitools (the MSI packages: wixl and wixl-heat make them, msiextract lists them), and Wine
# with its 32-bit part (the installers' stub is a 32-bit program).
windows_packages=(
  g++-mingw-w64-x86-64-posix mingw-w64-tools qt6-base-dev-tools googletest
  libpoppler-qt6-dev libfreetype-dev
  autoconf automake libtool autopoint gettext icoutils
  nsis p7zip-full wixl msitools wine wine64 wine32:i386 xdotool x11-utils imagemagick
)
case "$mode" in
  --packages) packages+=("${package_packages[@]}") ;;
  --tests) packages+=("${package_packages[@]}" "${test_packages[@]}") ;;
  --windows) packages+=("${package_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}") ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

# Without root and without sudo nothing can be installed: say what is missing.
if [ ${#as_root[@]} -gt 0 ] && ! command -v sudo >/dev/null; then
  echo "setup.sh: missing packages: ${missing[*]}" >&2
  echo "setup.sh: run this as root, or install sudo, to install them" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
if [[ " ${missing[*]} " == *:i386\ * ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${as_root[@]}" dpkg --add-architecture i386
fi
"${as_root[@]}" apt-get update -qq
# Through env, since sudo would drop a variable set in front of it.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
