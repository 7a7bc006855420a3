#!/usr/bin/env bash
# Builds the core libraries and their tests without Gui, Widgets, DBus or the web engine, in
# build-core/, and runs those tests: proof that the core needs QtCore only.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# What this build proves does not depend on optimisation or debug information, so it takes
# the quickest compile that still warns as the others do.
cmake -S . -B build-core -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -DNDEBUG" -DQUILLORY_GUI=OFF \
    -DQUILLORY_BUILD_BENCH=OFF -DQUILLORY_WERROR=ON "$@" >/dev/null
cmake --build build-core --parallel "$(bash scripts/jobs.sh)"
ctest --test-dir build-core --parallel "$(bash scripts/jobs.sh)" --output-on-failure --timeout 600
