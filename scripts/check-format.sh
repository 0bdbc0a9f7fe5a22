#!/usr/bin/env bash
# Checks that every C++ file of the tree is formatted by .clang-format: runs
# clang-format --dry-run -Werror over src, tests, bench and fuzz and exits
# non-zero when a file would change. `clang-format -i FILE` fixes one.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v clang-format >/dev/null 2>&1; then
  echo "format check: clang-format is missing (apt-get install clang-format)" >&2
  exit 1
fi
cd "$root" || exit 1
mapfile -t files < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
if ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "format check: the files above are not formatted (clang-format -i FILE)"
  exit 1
fi
echo "format check: ${#files[@]} files formatted"
