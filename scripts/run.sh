#!/usr/bin/env bash
# Sets up, builds and starts Telvora 2001 on the demo base.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec build/bin/Telvora2001 "$@"
