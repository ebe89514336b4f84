#!/usr/bin/env bash
# Builds the libFuzzer targets (every fuzz/fuzz_*.cpp) with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer in build-fuzz/ (the fuzz preset: only the targets
# and the core libraries they link), and runs them on their seed corpora.
#
#   fuzz/run.sh --smoke            each target for a short while (what ./test.sh runs)
#   fuzz/run.sh SECONDS [TARGET]   each target (or just TARGET) for SECONDS
#
# The seeds in fuzz/corpus/<target>/ are copied to a scratch folder first, so a
# run never grows the repository's corpus. Inputs that crash, leak, time out or
# trip a sanitizer are kept in build-fuzz/artifacts/<target>/ and fail the run.
# BRIM_FUZZ_SMOKE_SECONDS sets the smoke time per target (default 15).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=$root/build-fuzz

usage() {
  sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

[[ $# -ge 1 ]] || usage
only=""
if [[ $1 == --smoke ]]; then
  [[ $# -eq 1 ]] || usage
  seconds=${BRIM_FUZZ_SMOKE_SECONDS:-15}
elif [[ $1 =~ ^[0-9]+$ && $1 -gt 0 ]]; then
  seconds=$1
  only=${2:-}
  [[ $# -le 2 ]] || usage
else
  usage
fi

targets=()
for src in fuzz/fuzz_*.cpp; do
  [[ -e $src ]] || continue
  name=$(basename "$src" .cpp)
  [[ -z $only || $only == "$name" ]] && targets+=("$name")
done
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "fuzz/run.sh: no fuzz target${only:+ named '$only'}" >&2
  exit 2
fi

# build-fuzz/ once held a project of its own made from fuzz/; its cache
# cannot be reused for the main project.
if [[ -f $build/CMakeCache.txt ]] &&
    ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$root" "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
# ccache, where installed, makes a rebuild of unchanged sources cheap.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER-ccache}
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER-ccache}
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel 2 --target "${targets[@]}"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/brimtavel-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

failed=()
for name in "${targets[@]}"; do
  corpus=$scratch/$name
  artifacts=$build/artifacts/$name
  mkdir -p "$corpus" "$artifacts"
  if [[ -d fuzz/corpus/$name ]]; then cp -R "fuzz/corpus/$name/." "$corpus/"; fi
  echo "== $name: ${seconds}s on $(find "$corpus" -type f | wc -l) seeds"
  log=$scratch/$name.log
  if "$build/fuzz/$name" -max_total_time="$seconds" -error_exitcode=77 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^Done' "$log" | tail -n 2 || true
  else
    echo "!! $name failed; last lines of its log (inputs kept in $artifacts):" >&2
    tail -n 40 "$log" >&2
    failed+=("$name")
  fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzz/run.sh: failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz/run.sh: ${#targets[@]} target(s) ran clean"
