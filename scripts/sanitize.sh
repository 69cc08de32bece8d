#!/usr/bin/env bash
# The whole test suite under the address and undefined-behaviour sanitizers,
# as CI runs it (build-sanitize/, or SANITIZE_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${SANITIZE_DIR:-${BUILD_DIR:-build-sanitize}}" TELVORA_SANITIZE=1 exec bash scripts/test.sh
