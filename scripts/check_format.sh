#!/usr/bin/env bash
# Checks that C++ files are laid out as .clang-format says, includes in its
# order among them: every tracked .cpp and .h file. Prints each file that
# differs with the fix; exit status 1 then, 77 when clang-format is missing
# (a skip, or a failure when INTERSECT3D_NO_SKIPS is set).
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "clang-format is not installed (scripts/setup.sh installs it)"
  [ -n "${INTERSECT3D_NO_SKIPS:-}" ] && exit 1
  exit 77
fi

mapfile -t files < <(git ls-files '*.cpp' '*.h')

status=0
for f in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$f" 2>/dev/null; then
    echo "$f: not laid out as .clang-format says; run: clang-format -i $f"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "${#files[@]} files laid out as .clang-format says"
exit $status
