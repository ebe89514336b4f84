#!/usr/bin/env bash
# Builds the task pool and batch tests with ThreadSanitizer in build-tsan/ and
# runs the threaded ones. Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-tsan
jobs=${TSAN_JOBS:-2}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIM_BUILD_APP=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_C_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$build" --target test_platform test_batch -j "$jobs"

export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
# Newer kernels randomise mappings more than this ThreadSanitizer accepts;
# running without address randomisation avoids its start-up failure.
run=()
if command -v setarch >/dev/null && setarch "$(uname -m)" -R true 2>/dev/null; then
  run=(setarch "$(uname -m)" -R)
fi

"${run[@]}" "$build/tests/test_platform"
# The batch tests that run threads in this process; the command-line ones
# start the (instrumented) tool as a child and add little here.
"${run[@]}" "$build/tests/test_batch" --gtest_filter='BatchScheduler.*:Monitor.*:OutputClaim.*'
echo "ThreadSanitizer: no reports"
