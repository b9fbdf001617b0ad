#!/usr/bin/env bash
# Builds the batch-line fuzz target with clang, libFuzzer, ASan and UBSan, runs
# every seed once, then explores for a bounded time (INTERSECT3D_FUZZ_SECONDS,
# default 45). Skips with a note when clang's fuzzer runtime is not installed.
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
  echo "=== fuzz: skipped, clang's libFuzzer runtime is not installed ==="
  exit 0
fi

echo "=== fuzz ==="
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DINTERSECT3D_WERROR=ON -DINTERSECT3D_BENCH=OFF -DINTERSECT3D_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $sanitize -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize"
cmake --build "$build" --target batch_line_fuzz

fuzzer=$build/tests/fuzz/batch_line_fuzz
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
seeds=tests/fuzz/corpus
"$fuzzer" "$seeds"/*
# New inputs go to a scratch corpus; the committed seeds stay as they are.
mkdir -p "$build/corpus"
"$fuzzer" -max_total_time="$seconds" -timeout=10 -max_len=1024 -print_final_stats=1 \
  -dict=tests/fuzz/batch_line.dict "$build/corpus" "$seeds"
