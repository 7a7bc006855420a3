#!/usr/bin/env bash
# Runs clang-tidy (the checks of the root .clang-tidy) over every C++ source of ours that
# build/compile_commands.json names, in parallel, and fails on any finding. Needs a finished
# build (scripts/build.sh): moc's and uic's headers must exist. Generated sources are left out.
# A source that passed and whose inputs have not changed since is not read again
# (scripts/tidy_files.py).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
if [ ! -f build/compile_commands.json ]; then
    echo "tidy: no build/compile_commands.json; run scripts/build.sh first" >&2
    exit 1
fi
started=$SECONDS
mapfile -t chosen < <(/usr/bin/python3 scripts/tidy_files.py prepare "$root")
headers=${chosen[0]}
sources=("${chosen[@]:1}")
if [ ${#sources[@]} -eq 0 ]; then
    echo "tidy: nothing changed since the last clean run"
    exit 0
fi
# run-clang-tidy takes regexes: each source's path, matched whole.
patterns=()
for source in "${sources[@]}"; do
    patterns+=("^$(printf '%s' "$source" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$")
done
status=0
# The compiler's own warnings are the GCC build's business (it fails on any): here only the
# checks speak.
run-clang-tidy-22 -quiet -p build/tidy -j "$(bash scripts/jobs.sh)" -header-filter "$headers" \
    -extra-arg=-w "${patterns[@]}" >build/tidy/report.txt 2>&1 || status=$?
# Only the findings: not the commands, nor clang-tidy's counts of what it left out.
sed -e 's/\x1b\[[0-9;]*m//g' build/tidy/report.txt |
    grep -v -E '^(\[ *[0-9]+/[0-9]+\]|clang-tidy-22 |[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed [0-9]+ warnings|Use -header-filter|Running clang-tidy|Found compiler error)' >&2 || true
if [ "$status" -eq 0 ]; then
    /usr/bin/python3 scripts/tidy_files.py passed "$root"
fi
echo "tidy: ${#sources[@]} sources, $((SECONDS - started)) s"
exit "$status"
