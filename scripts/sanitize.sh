#!/usr/bin/env bash
# Builds the libraries below the windows (platform with its picture readers,
# common, base, the places base, the export marks, the ancestor and
# descendant searches, the box charts, the exchange formats, the register
# imports, the HTML writers and the earlier edition's record layer) with their
# tests under the address and undefined-behaviour sanitizers, in build-sanitize/, and runs
# them.
# Any failure or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
DIR="${SANITIZE_DIR:-build-sanitize}"
JOBS="${JOBS:-$(nproc)}"
if [ ! -f "$DIR/build.ninja" ]; then
  # Light optimisation and line tables only: the reports keep their file and
  # line, the build costs far less.
  cmake -S . -B "$DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTELVORA_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
fi
known="$(ninja -C "$DIR" -t targets all)"
programs=()
for t in platform_tests platform_images_tests common_tests base_tests ui_pickers_places_tests exchange_tests genealogy_tests charts_tests exchange_gedcom_tests exchange_tvr_tests exchange_registers_tests reports_html_rtf_tests legacy_tests; do
  if grep -q "^$t:" <<<"$known"; then programs+=("$t"); fi
done
debut=$SECONDS
cmake --build "$DIR" -j "$JOBS" --target "${programs[@]}"
echo "sanitize: build $((SECONDS - debut)) s"
debut=$SECONDS

# Leaks are not looked for: the toolkit keeps its own allocations to the end.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen TELVORA_PROGRAM_DIR="$PWD/$DIR/bin"
# The damaged-copies test takes the first 100 copies of each kind (the
# ordinary run reads all 300).
export TELVORA_CORRUPTION_COPIES="${TELVORA_CORRUPTION_COPIES:-100}"
# Each program runs as JOBS shards at once.
pids=() logs=()
for t in "${programs[@]}"; do
  for ((i = 0; i < JOBS; i++)); do
    log="$DIR/$t.shard$i.log"
    GTEST_TOTAL_SHARDS=$JOBS GTEST_SHARD_INDEX=$i "$DIR/tests/$t" >"$log" 2>&1 &
    pids+=($!) logs+=("$log")
  done
done
failed_runs=0
for k in "${!pids[@]}"; do
  if ! wait "${pids[$k]}"; then
    failed_runs=$((failed_runs + 1))
    echo "---- ${logs[$k]}"
    grep -E "FAILED|ERROR: AddressSanitizer|runtime error|SUMMARY" "${logs[$k]}" | head -40 || tail -40 "${logs[$k]}"
  fi
done
passed=$(cat "${logs[@]}" | sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' | awk '{s += $1} END {print s + 0}')
failed=$(cat "${logs[@]}" | sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\?, listed below.*/\1/p' | awk '{s += $1} END {print s + 0}')
if [ "$failed_runs" -ne 0 ] && [ "$failed" -eq 0 ]; then failed=$failed_runs; fi
echo "sanitize: tests $((SECONDS - debut)) s"
echo "sanitized: $passed passed, $failed failed"
[ "$failed_runs" -eq 0 ]
