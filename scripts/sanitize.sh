#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/
# and runs the whole test suite there. Any sanitizer report ends the program that made it, so
# the test fails and this script exits non-zero. Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=build-asan

bash scripts/install-deps.sh
started=$SECONDS
# -O1 and line tables only: the sanitizers' usual level, with reports that still name every
# frame's file and line, in about 60 % of the compile time -O2 -g takes. The benchmarks and the
# developer tools run in no test, so they are not built here.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DQUILLORY_WERROR=ON \
    -DQUILLORY_SANITIZE=ON -DQUILLORY_BUILD_BENCH=OFF -DQUILLORY_BUILD_TOOLS=OFF >/dev/null
cmake --build "$build" --parallel "$(bash scripts/jobs.sh)"
built=$SECONDS
echo "sanitizer build: $((built - started)) s"

# Every test, and every program a test starts, inherits these.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:detect_invalid_pointer_pairs=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/tests/sanitizers/ubsan.supp"
# Slower under the sanitizers: give each test more time before it counts as hung.
ctest --test-dir "$build" --parallel "$(bash scripts/jobs.sh)" --output-on-failure --timeout 900 "$@"
echo "sanitizer tests: $((SECONDS - built)) s (total $((SECONDS - started)) s)"
