#!/usr/bin/env bash
# Sets up, builds and starts Telvora 2001 on the demo base (made when missing);
# with --99 first, Telvora 99 on the earlier edition's demo base, Demo.tvd.
# Other arguments go to the program in place of the demo base.
# BUILD_DIR names the build tree, as for scripts/build.sh (build by default).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
export BUILD_DIR
PROGRAMME=Telvora2001
DEMO_EDITION="$BUILD_DIR/demo/Demo.tv2"
if [ "${1:-}" = "--99" ]; then
  shift
  PROGRAMME=Telvora99
  DEMO_EDITION="$BUILD_DIR/demo/Demo.tvd"
fi
bash scripts/setup.sh
bash scripts/build.sh
DEMO="${TELVORA_DEMO:-$DEMO_EDITION}"
if [ ! -f "$DEMO" ]; then
  mkdir -p "$(dirname "$DEMO")"
  "$BUILD_DIR/tools/demo_base" "$DEMO"
fi
# The demo places base, named in the settings when they name no places base.
mkdir -p "$BUILD_DIR/demo"
"$BUILD_DIR/tools/demo_places" "$(realpath -m "$BUILD_DIR/demo/Demo.tvx")" --reglage
if [ "$#" -gt 0 ]; then exec "$BUILD_DIR/bin/$PROGRAMME" "$@"; fi
exec "$BUILD_DIR/bin/$PROGRAMME" "$(realpath "$DEMO")"
