#!/usr/bin/env bash
# Installs what is missing (as test.sh does), builds the release preset and
# opens the window. Extra arguments are not passed on: the program takes none.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

if [ -z "${DISPLAY:-}" ]; then
  echo "run.sh: no X display; set DISPLAY, or try it on a virtual one: xvfb-run -a ./run.sh" >&2
  exit 1
fi

cmake --preset release
cmake --build --preset release -j "$(nproc)" --target intersect3d
exec build/release/window/intersect3d
