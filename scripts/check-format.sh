#!/usr/bin/env bash
# Fails when any C++ file of ours differs from what clang-format (the root .clang-format) makes
# of it, and names the files; `scripts/check-format.sh --fix` formats them in place instead.
# It also refuses string literals spelt other than the house's one way: u"…"_s for a QString,
# "…"_L1 for a Latin-1 view (QStringLiteral, _qs and QLatin1String are the other spellings),
# and a literal handed straight to a widget, an alert or an error, which the user would read
# untranslated: such texts go through tr().
# Last, it checks that every text can reach the translators: lupdate must file each one under
# the context the code looks it up in (a wrapper that hands translate() a text in a variable
# hides it from lupdate), translations/*.ts must hold every text of the code, and none of them
# may be unfinished.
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
wrappers='(QString|auto) +(tr|translate) *\( *const char *\*'
if git grep -n -E "$wrappers" -- 'src/*.cpp' 'src/*.h' >&2; then
    echo "lupdate cannot see the texts handed to the wrappers above: declare the file's context" >&2
    echo "with Q_DECLARE_TR_FUNCTIONS, or mark each text with QT_TRANSLATE_NOOP." >&2
    exit 1
fi
current=$(mktemp -d)
trap 'rm -rf "$current"' EXIT
scripts/update-translations.sh --into "$current"
for ts in translations/*.ts; do
    if ! cmp -s "$ts" "$current/$(basename "$ts")"; then
        echo "$ts is out of date with the code: run scripts/update-translations.sh and" >&2
        echo "translate what it adds." >&2
        diff -u "$ts" "$current/$(basename "$ts")" | head -40 >&2
        exit 1
    fi
done
if grep -n -E 'type="unfinished"|<translation></translation>|<numerusform></numerusform>' \
    translations/*.ts >&2; then
    echo "Texts above have no finished translation." >&2
    exit 1
fi
echo "format: ${#files[@]} files formatted, literals spelt one way, user texts through tr()," \
    "every text translated"
