#!/usr/bin/env bash
# Installs what is missing (as test.sh does), builds both programs with the
# release preset, so that the batch tool and `cmake --install` are ready too,
# and opens the window. Arguments go on to the program (try --help).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

cmake --preset release
cmake --build --preset release -j "$(nproc)" --target intersect3d intersect3d-batch

if [ -z "${DISPLAY:-}" ]; then
  echo "run.sh: built; no X display to open the window on: set DISPLAY, or try a virtual one: xvfb-run -a ./run.sh" >&2
  exit 1
fi
exec build/release/window/intersect3d "$@"
