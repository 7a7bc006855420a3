#!/usr/bin/env bash
# Fails when any C++ file of ours differs from what clang-format (the root .clang-format) makes
# of it, and names the files; `scripts/check-format.sh --fix` formats them in place instead.
# It also refuses string literals spelt other than the house's one way: u"…"_s for a QString,
# "…"_L1 for a Latin-1 view (QStringLiteral, _qs and QLatin1String are the other spellings),
# and a literal handed straight to a widget, an alert or an error, which the user would read
# untranslated: such texts go through tr().
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
    'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h' 'tools/*.cpp' 'tools/*.h')
if [ "${1:-}" = --fix ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
unformatted=()
for file in "${files[@]}"; do
    if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
        unformatted+=("$file")
    fi
done
if [ ${#unformatted[@]} -ne 0 ]; then
    echo "Not formatted (run scripts/check-format.sh --fix):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
if git grep -n -E '\bQStringLiteral\b|"_qs\b|\bQLatin1String\b' -- "${files[@]}" >&2; then
    echo "String literals above are spelt another way: write u\"…\"_s or \"…\"_L1." >&2
    exit 1
fi
untranslated='(setText|setWindowTitle|setPlaceholderText|setToolTip|addMenu|addAction|addItem|QLabel|QPushButton|QCheckBox|button|label|Label|runAlert|Error\{)\(? *u"[^"]*[A-Za-z]{2}'
if git grep -n -E "$untranslated" -- 'src/*.cpp' 'src/*.h' >&2; then
    echo "Texts above reach the user without tr()." >&2
    exit 1
fi
echo "format: ${#files[@]} files formatted, literals spelt one way, user texts through tr()"
