#!/usr/bin/env bash
# Installs what is missing (what ./run.sh installs and what the tests need),
# then builds and runs every test: the release build, then the
# AddressSanitizer + UndefinedBehaviorSanitizer build.
# Window tests need an X display; without one they run under Xvfb.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh test

jobs=$(nproc)
run_x() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else scripts/own_x_server.sh "-screen 0 1280x1024x24" "$@"; fi
}

for preset in release asan; do
  echo "=== $preset ==="
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  run_x ctest --preset "$preset" -j "$jobs"
done

# The batch-line fuzz target, when clang's libFuzzer runtime is installed.
scripts/fuzz.sh
