#!/usr/bin/env bash
# Sets up, builds and starts Telvora 2001 on the demo base (made when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
DEMO="${TELVORA_DEMO:-build/demo/Demo.tv2}"
if [ ! -f "$DEMO" ]; then
  mkdir -p "$(dirname "$DEMO")"
  build/tools/demo_base "$DEMO"
fi
if [ "$#" -gt 0 ]; then exec build/bin/Telvora2001 "$@"; fi
exec build/bin/Telvora2001 "$(realpath "$DEMO")"
