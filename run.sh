#!/usr/bin/env bash
# Installs what building and running the programs needs, when it is missing
# (./test.sh installs the rest), builds both programs with the release preset,
# so that the batch tool and `cmake --install` are ready too, and starts the
# window. Arguments go on to the program (try --help); without a display it
# says in one line that it needs a graphical session, and exits with status 1.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh run

# The tests and benchmarks need ./test.sh's packages: a tree it configured
# keeps them, any other is configured without.
if grep -qx 'BUILD_TESTING:BOOL=ON' build/release/CMakeCache.txt 2>/dev/null; then
  cmake --preset release
else
  cmake --preset release -DBUILD_TESTING=OFF -DINTERSECT3D_BENCH=OFF
fi
cmake --build --preset release -j "$(nproc)" --target intersect3d intersect3d-batch
exec build/release/window/intersect3d "$@"
