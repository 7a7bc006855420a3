#!/usr/bin/env bash
# Configures and builds into build/ with Ninja. Extra arguments go to the configure step.
# scripts/run.sh and scripts/test.sh both build through here with the same configuration
# (warnings as errors included), so whichever runs second finds what the first built.
#   scripts/build.sh --program [ARGS...]   only the program, its plugins and the files it
#                                          installs: no test, benchmark or tool
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
targets=()
if [ "${1:-}" = --program ]; then
    shift
    targets=(--target quillory quillory_webcheck quillory_mime quillory_desktop_files)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_WERROR=ON "$@" >/dev/null
cmake --build build --parallel "$(bash scripts/jobs.sh)" "${targets[@]}"
