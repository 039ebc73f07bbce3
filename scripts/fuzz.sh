#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# and runs each one for a fixed number of inputs grown from a seed corpus: the asset pack's files
# of its kind, fuzz/seeds/ for settings and input scripts. A crash, an abort, a hang, a leak or
# memory beyond the limit fails the script; the input that did it is kept in build/fuzz/findings.
#
#   TINDLEBAY_FUZZ_RUNS   inputs per harness (default 2000)
#   TINDLEBAY_FUZZ_PACK   an asset pack generated already (default: the fuzz build makes its own)
#
# Longer runs of one harness: fuzz/README.md.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh --fuzz
runs=${TINDLEBAY_FUZZ_RUNS:-2000}
jobs=$(nproc)
dir=build/fuzz

# Lightly optimised with line tables only: the short runs of the check are mostly compile time.
options=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DTINDLEBAY_SANITIZE=ON -DTINDLEBAY_FUZZ=ON
  -DTINDLEBAY_TESTS=OFF -DTINDLEBAY_BENCH=OFF -DTINDLEBAY_REVIEW_TOOLS=OFF)
if [ -n "${TINDLEBAY_FUZZ_PACK:-}" ]; then
  assets=$(realpath "$TINDLEBAY_FUZZ_PACK")
  options+=(-DTINDLEBAY_ASSET_DIR_OVERRIDE="$assets")
else
  assets=$PWD/$dir/assets
  options+=(-DTINDLEBAY_ASSET_DIR_OVERRIDE=)
fi
cmake -S . -B "$dir" -G Ninja "${options[@]}" >/dev/null
cmake --build "$dir" -j "$jobs" --target tb_fuzz tb_assets

# A fresh corpus per harness: libFuzzer adds what it finds to it.
seed() {
  local corpus=$dir/corpus/$1
  shift
  rm -rf "$corpus"
  mkdir -p "$corpus"
  cp "$@" "$corpus"/
}
seed plist "$assets"/*.plist
seed particle $(grep -l '<key>maxParticles</key>' "$assets"/*.plist)
seed bodies $(grep -l '<key>bodies</key>' "$assets"/*.plist)
seed skeleton_json "$assets"/*.json
seed atlas "$assets"/*.atlas
seed settings fuzz/seeds/settings/*
seed input_script fuzz/seeds/input_script/*

mkdir -p "$dir/findings" "$dir/logs"
failed=()
for name in plist particle bodies skeleton_json atlas settings input_script; do
  log=$dir/logs/$name.log
  start=$(date +%s)
  if "$dir/fuzz/fuzz_$name" -runs="$runs" -seed=1 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/findings/$name-" "$dir/corpus/$name" >"$log" 2>&1; then
    echo "fuzz_$name: $runs runs, no fault ($(( $(date +%s) - start )) s)"
  else
    echo "fuzz_$name: FAULT, see $log; the input is in $dir/findings/"
    tail -n 40 "$log"
    failed+=("$name")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: faults in ${failed[*]}"; exit 1; }
echo "fuzz: all harnesses ran clean"
