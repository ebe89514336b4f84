#!/usr/bin/env bash
# Installs what running needs and is missing, builds the window in build-run/
# (a folder of its own: the tests' build/ is left as the tests built it) and
# starts it. Arguments are passed on: files and folders to list, as
# "Open with Brimtavel" does.
set -euo pipefail

# Relative paths name files from where the user is, not from here.
args=()
for a in "$@"; do
  if [[ "$a" == /* || "$a" == -* ]]; then args+=("$a"); else args+=("$PWD/$a"); fi
done
cd "$(dirname "$0")"

./scripts/install-deps.sh run

# ccache, where installed, makes a rebuild of unchanged sources cheap.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER-ccache}
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER-ccache}
fi
cmake --preset run >/dev/null
cmake --build --preset run --parallel "$(nproc)"

exec build-run/app/brimtavel "${args[@]}"
