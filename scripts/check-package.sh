#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh) and checks it as a user's computer would
# meet it: lintian on the package, the desktop entry and the software centre's metadata as
# installed, then the program unpacked into a fresh folder, started with "--version" and with
# "--daily-check" against per-user folders of its own, with no display and no session bus.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
deb=$(bash scripts/package.sh | tail -n 1)
echo "package: $deb"

# As root lintian says it would rather not run as root; that line is not about the package.
lintian_status=0
lintian_output=$(lintian --fail-on error,warning "$deb" 2>&1) || lintian_status=$?
printf '%s\n' "$lintian_output" | grep -v 'running with root privileges' || true
if [ "$lintian_status" != 0 ]; then
    echo "lintian found errors or warnings in $deb" >&2
    exit 1
fi
# Hardening tags are only informational to lintian; a binary built without the flags fails here.
if lintian --display-info --tags hardening-no-bindnow,hardening-no-fortify-functions,hardening-no-relro \
    "$deb" 2>&1 | grep -q 'hardening-'; then
    lintian --display-info "$deb" 2>&1 | grep 'hardening-' >&2
    echo "a binary in $deb lacks the hardening flags" >&2
    exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/org.quillory.Quillory.metainfo.xml"
desktop-file-validate "$scratch/root/usr/share/applications/org.quillory.Quillory.desktop"

program="$scratch/root/usr/bin/quillory"
expected="Quillory $(dpkg-deb -f "$deb" Version)"
actual=$("$program" --version)
if [ "$actual" != "$expected" ]; then
    echo "--version printed \"$actual\", expected \"$expected\"" >&2
    exit 1
fi

# The program looks for its plugins (the web checker, the letter reader) in "quillory/plugins"
# of the library folder beside its own folder; a package without them there would check no
# status page and read no letter.
for plugin in quillory_webcheck.so quillory_mime.so; do
    if [ -z "$(find "$scratch/root/usr/lib" -path "*/quillory/plugins/$plugin")" ]; then
        echo "the package holds no quillory/plugins/$plugin under /usr/lib" >&2
        exit 1
    fi
done
# Nothing links the letter reader, so only the package's dependencies bring GMime's library.
if ! dpkg-deb -f "$deb" Depends | grep -q 'libgmime-3\.0'; then
    echo "the package does not depend on GMime's library: $(dpkg-deb -f "$deb" Depends)" >&2
    exit 1
fi

mkdir -p "$scratch/home" "$scratch/runtime"
chmod 700 "$scratch/runtime"
status=0
env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" \
    XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
    XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen \
    timeout 60 "$program" --daily-check || status=$?
if [ "$status" != 0 ]; then
    echo "the unpacked program's daily check exited with $status" >&2
    exit 1
fi
if [ ! -d "$scratch/data/QuilloryZaveve" ]; then
    echo "the unpacked program's daily check made no database in its XDG_DATA_HOME" >&2
    exit 1
fi
# A letter read by the unpacked program: its reader plugin is found where the package put it.
printf '%s\n' 'From: Editorial Office <office@journal.example>' 'Subject: A letter' \
    'Message-ID: <package-check@journal.example>' '' 'Thank you for your submission.' \
    >"$scratch/letter.eml"
read_errors=$(env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" \
    XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
    XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime" \
    timeout 60 "$program" --read-mail "$scratch/letter.eml" 2>&1 >/dev/null) || status=$?
if [ "$status" != 0 ] || [ -n "$read_errors" ]; then
    echo "the unpacked program's --read-mail exited with $status: $read_errors" >&2
    exit 1
fi
echo "package checked: lintian, appstreamcli, desktop-file-validate, plugins, --version," \
    "--daily-check, --read-mail" \
    "($((SECONDS - started)) s)"
