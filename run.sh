#!/usr/bin/env bash
# Installs what is missing, builds, and starts the Brimtavel window. Arguments
# are passed on: files and folders to list, as "Open with Brimtavel" does.
set -euo pipefail

# Relative paths name files from where the user is, not from here.
args=()
for a in "$@"; do
  if [[ "$a" == /* || "$a" == -* ]]; then args+=("$a"); else args+=("$PWD/$a"); fi
done
cd "$(dirname "$0")"

./scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIM_BUILD_TESTS=OFF
cmake --build build --parallel "$(nproc)"

exec build/app/brimtavel "${args[@]}"
