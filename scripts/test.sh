#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the layout check, clang-tidy, the suite,
# the Debian package and its install test, the core built and tested alone (QtCore only), the
# suite again under AddressSanitizer and UBSan, and each fuzz target for a bounded time. Extra
# arguments go to the first ctest run.
# QUILLORY_QUICK=1 runs the plain suite only (for working on the code); with `-L store` only the
# tests of one layer (each test is labelled with its folder).
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
bash scripts/build.sh -DQUILLORY_WERROR=ON
if [ "${QUILLORY_QUICK:-0}" != 1 ]; then
    bash scripts/check-format.sh
    bash scripts/tidy.sh
fi
ctest --test-dir build --parallel "$(bash scripts/jobs.sh)" --output-on-failure --timeout 600 "$@"
echo "suite: $((SECONDS - started)) s"
if [ "${QUILLORY_QUICK:-0}" = 1 ]; then
    exit 0
fi
bash scripts/check-package.sh
core_started=$SECONDS
bash scripts/core-build.sh
echo "core alone: $((SECONDS - core_started)) s"
bash scripts/sanitize.sh
bash scripts/fuzz.sh
echo "all tests: $((SECONDS - started)) s"
