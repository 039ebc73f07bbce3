#!/usr/bin/env bash
# Installs what is needed, builds everything with warnings as errors and runs every test, then
# does the same once more with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4

# Whole bot trips take minutes under the sanitizers, so a single test may run up to half an hour.
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DTINDLEBAY_WERROR=ON "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 1800
}

echo "== tests =="
run_suite build/check -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "${TINDLEBAY_SKIP_SANITIZERS:-0}" != 1 ]; then
  echo "== tests with sanitizers =="
  # The generated asset pack is the same for both builds, so the sanitizer build reuses it.
  # Optimised, so the whole-trip tests finish in minutes; the sanitizers see as much.
  run_suite build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINDLEBAY_SANITIZE=ON -DTINDLEBAY_BENCH=OFF \
    -DTINDLEBAY_ASSET_DIR_OVERRIDE="$PWD/build/check/assets"
fi
echo "== all tests passed =="
