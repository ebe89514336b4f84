#!/usr/bin/env bash
# Benchmark of "Fit into…" (and brimtavel-cli --fit): the time to choose the
# rate for 20,000 listed rows, which reads no file, beside one plain estimate
# pass over the same rows and beside the re-estimate a rate chosen by hand
# makes (what the user already waits for in the window).
#
#   bench/fit.sh            # builds into build/ (BUILD=dir to change)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}

source bench/core_bench_build.sh
build_core_bench fit_bench

"$BUILD/bench/fit_bench"
