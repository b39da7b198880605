#!/usr/bin/env bash
# Sets up the machine, builds Rotulex and starts Rotulex DE/DSE
# (pass "di" to start Rotulex DI/DSI instead).
set -euo pipefail
cd "$(dirname "$0")/.."

variant=${1:-de}
case "$variant" in
  de|di) ;;
  *) echo "usage: $0 [de|di]" >&2; exit 2 ;;
esac

./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
exec "build/app/rotulex-$variant"
