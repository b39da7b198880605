# SPDX-FileCopyrightText: 2027 Rotulex developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (POSIX threads flavour).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ROTULEX_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ROTULEX_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ROTULEX_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ROTULEX_MINGW_TRIPLET}-windres)

# Libraries, headers and packages come only from the Windows roots; programs (moc, rcc, uic and
# the host tools) still come from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ROTULEX_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
