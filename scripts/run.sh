#!/usr/bin/env bash
# Sets up, builds and starts Telvora 2001 on the demo base (made when missing).
# BUILD_DIR names the build tree, as for scripts/build.sh (build by default).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
export BUILD_DIR
bash scripts/setup.sh
bash scripts/build.sh
DEMO="${TELVORA_DEMO:-$BUILD_DIR/demo/Demo.tv2}"
if [ ! -f "$DEMO" ]; then
  mkdir -p "$(dirname "$DEMO")"
  "$BUILD_DIR/tools/demo_base" "$DEMO"
fi
# The demo places base, named in the settings when they name no places base.
mkdir -p "$BUILD_DIR/demo"
"$BUILD_DIR/tools/demo_places" "$(realpath -m "$BUILD_DIR/demo/Demo.tvx")" --reglage
if [ "$#" -gt 0 ]; then exec "$BUILD_DIR/bin/Telvora2001" "$@"; fi
exec "$BUILD_DIR/bin/Telvora2001" "$(realpath "$DEMO")"
