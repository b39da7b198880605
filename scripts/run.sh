#!/usr/bin/env bash
# Sets up the machine, builds Rotulex and starts Rotulex DE/DSE
# (pass "di" to start Rotulex DI/DSI instead).
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"

variant=${1:-de}
case "$variant" in
  de|di) ;;
  *) echo "usage: $0 [de|di]" >&2; exit 2 ;;
esac

./scripts/setup.sh
cmake --preset default
cmake --build build -j "$(nproc)"
exec "build/app/rotulex-$variant"
