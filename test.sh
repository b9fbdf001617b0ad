#!/usr/bin/env bash
# Installs what is missing (what ./run.sh installs and what the tests need),
# then builds and runs every test: the release build, then the
# AddressSanitizer + UndefinedBehaviorSanitizer build, then fuzzing.
# Window tests need an X display; without one they run under Xvfb.
# A line says each stage (configure, build, each label's tests, fuzzing);
# the end sums up each build and the fuzzing, with every skip and its
# reason. Both builds and the fuzzing run whatever fails before them; the
# status is 1 when anything failed.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh test

jobs=$(nproc)
run_x() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else scripts/own_x_server.sh "-screen 0 1280x1024x24" "$@"; fi
}
stage() { echo "=== $* ==="; }
# The labels' order; a test goes with the first of its labels found here.
label_order=(conventions unit batch gate window packaging)

failed=0
summary=()
# group PRESET NAME CTEST-SELECTION...: that part of the tests, when it has any.
group() {
  local preset=$1 name=$2 count
  shift 2
  count=$(ctest --test-dir "build/$preset" -N "$@" | sed -n 's/^Total Tests: //p')
  [ "${count:-0}" -gt 0 ] || return 0
  stage "$preset: tests: $name ($count)"
  run_x ctest --preset "$preset" -j "$jobs" "$@" \
    --output-junit "$PWD/build/$preset/Testing/results/${name// /_}.xml" || failed=1
}
for preset in release asan; do
  build=build/$preset
  mkdir -p "$build"
  stage "$preset: configure"
  if ! cmake --preset "$preset" >"$build/configure.log" 2>&1; then
    cat "$build/configure.log"
    failed=1
    summary+=("$preset: configure failed (see $build/configure.log)")
    continue
  fi
  stage "$preset: build"
  if ! cmake --build --preset "$preset" -j "$jobs"; then
    failed=1
    summary+=("$preset: the build failed")
    continue
  fi
  rm -rf "$build/Testing/results"
  mkdir -p "$build/Testing/results"
  mapfile -t labels < <(ctest --test-dir "$build" --print-labels | sed -n 's/^  //p')
  mapfile -t labels < <(printf '%s\n' "${label_order[@]}" "${labels[@]}" | awk 'NF && !seen[$0]++')
  done_labels=""
  for label in "${labels[@]}"; do
    group "$preset" "$label" -L "^$label\$" ${done_labels:+-LE "^($done_labels)\$"}
    done_labels+="${done_labels:+|}$label"
  done
  group "$preset" "without a label" ${done_labels:+-LE "^($done_labels)\$"}
  summary+=("$(scripts/test_results.sh "$preset" "$build"/Testing/results/*.xml)") || failed=1
done

# The batch-line fuzz target, when clang's libFuzzer runtime is installed.
stage "fuzz"
scripts/fuzz.sh || failed=1
summary+=("$(cat build/fuzz/summary 2>/dev/null || echo "fuzz: failed before its summary")")

stage "summary"
printf '%s\n' "${summary[@]}"
exit "$failed"
