#!/usr/bin/env bash
# Installs what is missing, builds everything in build/ and runs every test.
# Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIM_BUILD_TESTS=ON
cmake --build build --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600 | tee build/ctest.log

# Sanitizer and fuzzing passes have builds of their own.
tests/tsan.sh
fuzz/run.sh --smoke

# The unit tests' tally once more, last, so that it is not buried by the passes above.
total=$(sed -n 's/.* tests failed out of \([0-9]*\).*/\1/p' build/ctest.log | tail -n 1)
failed=$(sed -n 's/.*, \([0-9]*\) tests failed out of.*/\1/p' build/ctest.log | tail -n 1)
skipped=$(grep -c '\*\*\*Skipped' build/ctest.log || true)
echo "ctest: $((total - failed - skipped)) passed, $failed failed, $skipped skipped"
