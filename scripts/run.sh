#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Rotulex developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up the machine, builds Rotulex DE/DSE and starts it
# (pass "di" for Rotulex DI/DSI, "due" for Rotulex DU-E, "duimp" for Rotulex DUIMP instead).
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

variant=${1:-de}
case "$variant" in
  de|di|due|duimp) ;;
  *) echo "usage: $0 [de|di|due|duimp]" >&2; exit 2 ;;
esac

./scripts/setup.sh
cmake --preset default
# Only the program started, so that it comes up at once; the test command builds the rest.
cmake --build build -j "$(nproc)" --target "rotulex-$variant"
exec "build/app/rotulex-$variant"
