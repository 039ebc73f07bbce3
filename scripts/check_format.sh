#!/usr/bin/env bash
# Fails when a C++ file of the tree is not as clang-format (the .clang-format at the root) would
# write it, and names the files. `scripts/check_format.sh --fix` rewrites them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "format: clang-format is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 64 -P "$(nproc)" clang-format -i
  exit 0
fi
unformatted=()
while IFS= read -r file; do unformatted+=("$file"); done < <(
  # One clang-format at a time: parallel ones would interleave their reports mid-line.
  printf '%s\0' "${files[@]}" | xargs -0 -n 64 clang-format --dry-run 2>&1 |
    grep -oE '^[^ :]+\.(cpp|h):[0-9]+:[0-9]+: warning: code should be clang-formatted' | cut -d: -f1 | sort -u)
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "format: ${#unformatted[@]} files differ from .clang-format (scripts/check_format.sh --fix rewrites them):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
echo "format: every C++ file is as .clang-format writes it"
