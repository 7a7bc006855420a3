#!/usr/bin/env bash
# Brings the translators' files (translations/*.ts) up to date with the texts in src: new texts
# are added unfinished, texts gone from the code are dropped. `--into DIR` writes updated copies
# into DIR and leaves translations/ as it is (the format check compares them). `--carry` also
# gives a new entry the translation its English text already has elsewhere in the same file, as
# when a class is renamed and its texts move to a new context; what it fills is listed.
# Fails, naming them, when lupdate warns about a text it cannot file under the context the code
# looks it up in (a tr() outside a class that declares its translation functions, a tr() called
# in a way lupdate cannot read).
# No line numbers are kept in the files: they would change with every edit of the code and make
# every branch's translations conflict.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || true)
[ -n "$lupdate" ] || lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || { echo "lupdate not found: install qt6-l10n-tools" >&2; exit 1; }

into=translations
carry=false
case "${1:-}" in
--into)
    into=$2
    mkdir -p "$into"
    cp translations/*.ts "$into"/
    ;;
--carry) carry=true ;;
esac

options=(-extensions cpp,h -locations none -no-ui-lines -silent)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# English needs only its plural forms: "%n days" in the code reads "1 days" without them.
update() {
    local ts=$1
    shift
    local only=()
    [ "$(basename "$ts")" = quillory_en.ts ] && only=(-pluralonly)
    "$lupdate" "${options[@]}" "${only[@]}" "$@" src -ts "$ts"
}
for ts in "$into"/quillory_*.ts; do
    if $carry; then
        # Texts gone from their old context are kept for this first pass, so that they can
        # lend their translations; the second pass drops them.
        update "$ts" >/dev/null 2>&1
        /usr/bin/python3 scripts/carry-translations.py "$ts"
    fi
    update "$ts" -no-obsolete >>"$log" 2>&1
done
if grep -E '^[^ ]+:[0-9]+: ' "$log" | sort -u >&2; then
    echo "lupdate cannot file the texts above under the context they are looked up in." >&2
    exit 1
fi
