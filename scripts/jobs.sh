#!/usr/bin/env bash
# Prints how many jobs a build or a test run uses at once: one per core this process may run
# on (so `taskset -c 0,1` gives 2), at most 8, which keeps eight compiles of a large test
# well inside the memory of a small machine.
set -euo pipefail
cores=$(nproc)
echo $((cores < 8 ? cores : 8))
