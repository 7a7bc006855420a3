#!/usr/bin/env bash
# Configures and builds into build/ with Ninja. Extra arguments go to the configure step.
# scripts/run.sh and scripts/test.sh both build through here with the same configuration
# (warnings as errors included), so whichever runs second finds everything built.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_WERROR=ON "$@" >/dev/null
cmake --build build --parallel 2
