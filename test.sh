#!/usr/bin/env bash
# Installs what testing needs and is missing, builds everything in build/ and
# runs the tests. Exits non-zero when anything fails.
#
#   ./test.sh           every test: the unit tests (ctest, the fuzz corpora's
#                       replays included), the Debian package's test
#                       (packaging/test-package.sh), tests/tsan.sh and
#                       fuzz/run.sh --smoke
#   ./test.sh --quick   the unit tests only
set -euo pipefail
cd "$(dirname "$0")"

quick=0
case "${1:-}" in
  --quick) quick=1 ;;
  "") ;;
  *) sed -n '5,9p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
esac

./scripts/install-deps.sh test

# ccache, where installed, makes a rebuild of unchanged sources cheap.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER-ccache}
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER-ccache}
fi
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)"

# Every pass runs even when one before it failed; the exit status tells.
failed_passes=()
ctest --preset default --parallel "$(nproc)" 2>&1 | tee build/ctest.log || failed_passes+=(ctest)

if [[ $quick -eq 0 ]]; then
  # The package is made from the build above, installed, tried and removed.
  packaging/test-package.sh build || failed_passes+=(packaging/test-package.sh)
  # Sanitizer and fuzzing passes have builds of their own.
  tests/tsan.sh || failed_passes+=(tests/tsan.sh)
  fuzz/run.sh --smoke || failed_passes+=(fuzz/run.sh)
fi

[[ ${#failed_passes[@]} -eq 0 ]] || echo "failed: ${failed_passes[*]}" >&2

# The unit tests' tally once more, last, so that it is not buried by the passes above.
total=$(sed -n 's/.* tests failed out of \([0-9]*\).*/\1/p' build/ctest.log | tail -n 1)
failed=$(sed -n 's/.*, \([0-9]*\) tests failed out of.*/\1/p' build/ctest.log | tail -n 1)
total=${total:-0} failed=${failed:-0}
skipped=$(grep -c '\*\*\*Skipped' build/ctest.log || true)
echo "ctest: $((total - failed - skipped)) passed, $failed failed, $skipped skipped"
[[ ${#failed_passes[@]} -eq 0 ]]
