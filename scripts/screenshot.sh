#!/usr/bin/env bash
# Starts Quillory on a virtual display (Xvfb) against a freshly generated demo database and
# saves pictures of its main window (docs/screenshot.png) and About window (docs/about.png).
# Everything it writes besides the pictures lives in a temporary folder that is removed after:
# your own database, home folder and settings are never touched.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
main_png="${1:-docs/screenshot.png}"
about_png="${2:-docs/about.png}"
mkdir -p "$(dirname "$main_png")" "$(dirname "$about_png")"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home"
export XDG_DATA_HOME="$scratch/data"
export XDG_CONFIG_HOME="$scratch/config"
export XDG_CACHE_HOME="$scratch/cache"
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export LANG="${QUILLORY_SCREENSHOT_LANG:-en_US.UTF-8}"
unset LC_ALL

build/tools/quillory-demo-data "$XDG_DATA_HOME/QuilloryZaveve"
xvfb-run -a -s "-screen 0 1600x1000x24" \
    env QT_QPA_PLATFORM=xcb build/tools/quillory-screenshot "$main_png" "$about_png"
echo "Saved $main_png and $about_png"
