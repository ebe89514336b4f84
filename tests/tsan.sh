#!/usr/bin/env bash
# Builds the task pool, batch and media tests with ThreadSanitizer in
# build-tsan/ (the tsan preset: the core libraries, the command-line tool, the
# test support and these three test programs; no window) and runs the
# threaded ones.
# Any report fails the run. TSAN_JOBS sets the build's parallel jobs (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-tsan
jobs=${TSAN_JOBS:-2}

# ccache, where installed, makes a rebuild of unchanged sources cheap.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER-ccache}
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER-ccache}
fi
cmake --preset tsan >/dev/null
cmake --build --preset tsan --parallel "$jobs"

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
"${run[@]}" "$build/tests/test_batch" --gtest_filter='BatchScheduler.*:OverallProgress.*:BatchProgress.*:Rerun.*:OutputClaim.*:SharedFolders.OutputFolder*:SharedFolders.PlantedLink*'
# The listing's own thread, handing its batches to the main thread.
"${run[@]}" "$build/tests/test_media" --gtest_filter='BackgroundListing.*:Controller.*:ListingReads.*'
echo "ThreadSanitizer: no reports"
