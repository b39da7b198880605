#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Rotulex developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian package that building, testing and running Rotulex need, on a machine
# as bare as a minimal Debian 12; with --windows also what cross-building it for Windows and
# checking that build under Wine need. Does nothing when all of them are already there.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

# Besides the build and its libraries (libpoppler-qt6-dev reads the text of PDF files the
# clerk opens): libzbar-dev and libzxing-dev read the tests' barcodes back;
# poppler-utils (pdftoppm, pdfinfo, pdfimages, pdftotext) reads the tests' pages; cups,
# cups-client and printer-driver-cups-pdf make the private print queue;
# xvfb, xauth, x11-utils (xwininfo) and xdotool show and drive the windows in
# scripts/screenshots.sh; clang with libclang-rt-14-dev builds the fuzz targets; dpkg-dev
# (dpkg-shlibdeps) and file, which dpkg-shlibdeps needs under CPack, make the Debian packages;
# desktop-file-utils and appstream check their menu entries and software-centre data.
packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-translations-l10n libpoppler-qt6-dev
  libjpeg-dev libzbar-dev libzxing-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation poppler-utils xvfb xauth
  x11-utils xdotool
  cups cups-client printer-driver-cups-pdf libcups2-dev
  clang libclang-rt-14-dev dpkg-dev file
  desktop-file-utils appstream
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
if [ "${1:-}" = --windows ]; then
  packages+=("${windows_packages[@]}")
fi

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
