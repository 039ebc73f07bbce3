#!/usr/bin/env bash
# Installs what is needed, checks that includes point down the layers and that every C++ file is
# as .clang-format writes it, builds everything with warnings as errors and runs every test (the
# fuzz harnesses among them, each on its seeds and 2,000 changed inputs), then builds and runs
# every test once more with AddressSanitizer and UndefinedBehaviorSanitizer.
#
# Sized for a two-core machine: both builds leave out debug information they do not need (the
# sanitizer build keeps line tables for its reports), the sanitizer build reuses the asset pack
# and skips the review tools and benchmarks, and builds and tests use every core there is.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
jobs=$(nproc)

# The ten tests that took longest in a suite, so their cost stays in sight.
print_slowest() {
  local dir=$1
  local costs=$dir/Testing/Temporary/CTestCostData.txt
  [ -f "$costs" ] || return 0
  echo "-- slowest tests in $dir (seconds):"
  # Lines read "name runs seconds"; a name may hold spaces. (sed, not head: it reads to the end,
  # so nothing in the pipe dies of a closed pipe.)
  awk '/^---/ { exit } NF >= 3 { cost = $NF; NF -= 2; printf "%8.2f  %s\n", cost, $0 }' "$costs" | sort -rn | sed -n 1,10p
}

# Whole bot trips take minutes under the sanitizers on a slow machine, so a single test may run
# up to half an hour.
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DTINDLEBAY_WERROR=ON "$@"
  cmake --build "$dir" -j "$jobs"
  local status=0
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 1800 || status=$?
  print_slowest "$dir"
  return "$status"
}

./scripts/check_layers.sh
./scripts/check_format.sh
echo "== tests =="
run_suite build/check -DCMAKE_BUILD_TYPE=Release
if [ "${TINDLEBAY_SKIP_SANITIZERS:-0}" != 1 ]; then
  echo "== tests with sanitizers =="
  # The generated asset pack is the same for both builds, so the sanitizer build reuses it.
  # Optimised, so the whole-trip tests finish in minutes; the sanitizers see as much.
  run_suite build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DTINDLEBAY_SANITIZE=ON -DTINDLEBAY_BENCH=OFF -DTINDLEBAY_REVIEW_TOOLS=OFF \
    -DTINDLEBAY_ASSET_DIR_OVERRIDE="$PWD/build/check/assets"
fi
echo "== all tests passed =="
