#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite; exits non-zero on any failure.
#
# With CI set (or TELVORA_SANITIZE=1), the tree is built once, under the
# address and undefined-behaviour sanitizers, in build-sanitize/, and the whole
# suite, windows included, runs there; any sanitizer report fails its test.
# Otherwise the ordinary tree is built in build/ and the suite runs there.
# BUILD_DIR names another build tree; JOBS sets the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ -n "${CI:-}" ] || [ "${TELVORA_SANITIZE:-0}" = 1 ]; then
  export BUILD_DIR="${BUILD_DIR:-build-sanitize}"
  # Light optimisation and line tables only: the reports keep their file and
  # line, the build costs far less than with full debug information.
  bash scripts/build.sh -DTELVORA_SANITIZE=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
  # Leaks are not looked for: the toolkit keeps its own allocations to the end.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
  # The damaged-copies tests take the first 100 copies of each kind: each
  # copy costs far more here (the ordinary run reads all 300).
  export TELVORA_CORRUPTION_COPIES="${TELVORA_CORRUPTION_COPIES:-100}"
else
  bash scripts/build.sh
fi
cd "${BUILD_DIR:-build}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 300
