#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a bounded time,
# seeded from the test fixtures. Exits non-zero on any crash, hang, leak, sanitizer report or
# broken property in any target; the inputs that did it are kept in build-fuzz/artifacts/.
#
#   QUILLORY_FUZZ_SECONDS   time per target (default 20, the test command's share; for a longer
#                           search: QUILLORY_FUZZ_SECONDS=600 scripts/fuzz.sh fuzz_xlsx_reader)
#   QUILLORY_FUZZ_TIMEOUT   seconds one input may take before it counts as a hang (default 10)
#   scripts/fuzz.sh [TARGET...]   only these targets
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${QUILLORY_FUZZ_SECONDS:-20}"
timeout="${QUILLORY_FUZZ_TIMEOUT:-10}"
build=build-fuzz

# Target, then the fixtures its corpus starts from.
declare -A seeds=(
    [fuzz_record_file]="tests/fixtures/json/record-*.json"
    [fuzz_record_readers]="tests/fixtures/json/record-*.json"
    [fuzz_preferences]="tests/fixtures/json/preferences-*.json"
    [fuzz_page_report]="tests/fixtures/monitor/page-report-*.json"
    [fuzz_csv_reader]="tests/fixtures/import/sheet-*.csv"
    [fuzz_xlsx_reader]="tests/fixtures/import/workbook-*"
    [fuzz_import_values]="tests/fixtures/import/values-*.txt"
    [fuzz_backup_archive]="tests/fixtures/archive/archive-*.zip"
    [fuzz_mail_message]="tests/fixtures/mail/*.eml"
)
# The dictionary of each target that has one.
declare -A dicts=(
    [fuzz_record_file]=fuzz/json.dict
    [fuzz_record_readers]=fuzz/json.dict
    [fuzz_preferences]=fuzz/json.dict
    [fuzz_page_report]=fuzz/json.dict
    [fuzz_backup_archive]=fuzz/zip.dict
    [fuzz_mail_message]=fuzz/mail.dict
)
if [ $# -gt 0 ]; then
    targets=("$@")
else
    targets=(fuzz_record_file fuzz_record_readers fuzz_preferences fuzz_page_report
        fuzz_csv_reader fuzz_xlsx_reader fuzz_import_values fuzz_backup_archive fuzz_mail_message)
fi

bash scripts/install-deps.sh
started=$SECONDS
# -O1 with line tables: libFuzzer's usual level, fast enough to run and quick to compile.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_CXX_COMPILER=clang++-14 -DQUILLORY_FUZZ=ON \
    -DQUILLORY_BUILD_TESTS=OFF -DQUILLORY_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(bash scripts/jobs.sh)" --target "${targets[@]}"
echo "fuzz build: $((SECONDS - started)) s"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Runs one target for its time and writes its summary line; exits non-zero when it failed.
fuzz_target() {
    local target=$1
    local corpus="$build/corpus/$target" seedDir="$build/seeds/$target"
    local log="$build/logs/$target.log"
    mkdir -p "$corpus" "$build/artifacts" "$build/logs"
    rm -rf "$seedDir" && mkdir -p "$seedDir"
    # shellcheck disable=SC2086 # the glob is meant to expand
    cp ${seeds[$target]} "$seedDir/"
    local status=0 dict=()
    [ -n "${dicts[$target]:-}" ] && dict=(-dict="${dicts[$target]}")
    "$build/fuzz/$target" "$corpus" "$seedDir" \
        -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 -detect_leaks=1 \
        "${dict[@]}" -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$target-" >"$log" 2>&1 || status=$?
    local runs time
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
    if [ "$status" -ne 0 ]; then
        echo "$target: FAILED after ${runs:-?} executions (exit $status), log in $log" \
            >"$build/logs/$target.summary"
        return 1
    fi
    echo "$target: ${runs:-?} executions in ${time:-?} s, corpus $(ls "$corpus" | wc -l) inputs" \
        >"$build/logs/$target.summary"
}

# Each target is single-threaded: as many run at once as there are jobs, each for its own time.
jobs=$(bash scripts/jobs.sh)
for target in "${targets[@]}"; do
    rm -f "$build/logs/$target.summary"
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done
    echo "== $target: ${seconds} s"
    fuzz_target "$target" &
done
wait || true
failed=()
summary=()
for target in "${targets[@]}"; do
    line=$(cat "$build/logs/$target.summary" 2>/dev/null || echo "$target: FAILED, no summary")
    if [[ "$line" == *FAILED* ]]; then
        tail -n 60 "$build/logs/$target.log"
        failed+=("$target")
    fi
    summary+=("$line")
done

echo "== fuzzing summary (total $((SECONDS - started)) s)"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
    echo "Fuzzing failed: ${failed[*]}"
    exit 1
fi
