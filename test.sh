#!/usr/bin/env bash
# Installs what is missing, builds everything in build/ and runs every test.
# Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIM_BUILD_TESTS=ON
cmake --build build --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600

# Sanitizer and fuzzing passes have builds of their own.
if [[ -x tests/tsan.sh ]]; then tests/tsan.sh; fi
if [[ -x fuzz/run.sh ]]; then fuzz/run.sh --smoke; fi
