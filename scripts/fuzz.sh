#!/usr/bin/env bash
# Builds the batch-line fuzz target with clang, libFuzzer, ASan and UBSan, runs
# every seed once, then explores for a bounded time (INTERSECT3D_FUZZ_SECONDS,
# default 45). Skips with a note when clang's fuzzer runtime is not installed.
# Says each stage in a line; what the tools print goes to logs in build/fuzz,
# shown on a failure; ends with "fuzz: N passed, N failed" (the two runs), or
# the skip and why, which it also leaves in build/fuzz/summary.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${INTERSECT3D_FUZZ_SECONDS:-45}
build=build/fuzz
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
  > "$probe/probe.cpp"
if ! command -v clang++ >/dev/null ||
   ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  mkdir -p "$build"
  echo "fuzz: skipped: clang's libFuzzer runtime is not installed" | tee "$build/summary"
  exit 0
fi
mkdir -p "$build"
rm -f "$build/summary"
passed=0 failed=0
finish() {
  echo "fuzz: $passed passed, $failed failed" | tee "$build/summary"
  [ "$failed" -eq 0 ]
}
# run LOG COMMAND...: its output into LOG, the end of it shown when it fails.
run() {
  local log=$1
  shift
  if "$@" >"$log" 2>&1; then return 0; fi
  tail -n 60 "$log" >&2
  echo "fuzz: failed, the whole output is in $log" >&2
  return 1
}

echo "=== fuzz: configure and build ==="
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all"
if ! run "$build/configure.log" cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
       -DCMAKE_CXX_COMPILER=clang++ -DINTERSECT3D_WERROR=ON -DINTERSECT3D_BENCH=OFF \
       -DINTERSECT3D_FUZZ=ON \
       -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $sanitize -fno-omit-frame-pointer" \
       -DCMAKE_EXE_LINKER_FLAGS="$sanitize" ||
   ! run "$build/build.log" cmake --build "$build" --target batch_line_fuzz; then
  failed=2
  finish
fi

fuzzer=$build/tests/fuzz/batch_line_fuzz
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
seeds=tests/fuzz/corpus
count=$(find "$seeds" -type f | wc -l)
echo "=== fuzz: the $count seeds, each once ==="
# A failing input is kept in the build tree, not where the script runs.
if run "$build/seeds.log" "$fuzzer" -artifact_prefix="$build/" "$seeds"/*; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
# New inputs go to a scratch corpus; the committed seeds stay as they are.
mkdir -p "$build/corpus"
echo "=== fuzz: exploring for $seconds seconds ==="
if run "$build/explore.log" "$fuzzer" -artifact_prefix="$build/" -max_total_time="$seconds" \
     -timeout=10 -max_len=1024 \
     -print_final_stats=1 -dict=tests/fuzz/batch_line.dict "$build/corpus" "$seeds"; then
  passed=$((passed + 1))
  echo "fuzz: $(sed -n 's/^stat::number_of_executed_units: *//p' "$build/explore.log") inputs tried," \
    "$(find "$build/corpus" -type f | wc -l) in the scratch corpus"
else
  failed=$((failed + 1))
fi
finish
