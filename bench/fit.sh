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

if [[ ! -f "$BUILD/build.ninja" && ! -f "$BUILD/Makefile" ]]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD" --target brim_media brim_mp3meta brim_platform >/dev/null

libs=()
for lib in brim_media brim_mp3meta brim_platform; do
  [[ -f "$BUILD/lib$lib.a" ]] && libs+=("$BUILD/lib$lib.a")
done
mkdir -p "$BUILD/bench"
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -g -fPIC -I. $(pkg-config --cflags Qt6Core) bench/fit_bench.cpp \
  "${libs[@]}" $(pkg-config --libs Qt6Core) -lpthread -o "$BUILD/bench/fit_bench"

"$BUILD/bench/fit_bench"
