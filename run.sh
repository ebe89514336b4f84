#!/usr/bin/env bash
# Installs what is missing, builds, and starts Brimtavel.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIM_BUILD_TESTS=OFF
cmake --build build --parallel "$(nproc)"

if [[ -x build/app/brimtavel ]]; then
  exec build/app/brimtavel "$@"
fi
# Until the window exists, the command-line companion is what there is:
# with no arguments it shows its commands.
echo "Built build/cli/brimtavel-cli"
if [[ $# -eq 0 ]]; then set -- --help; fi
exec build/cli/brimtavel-cli "$@"
