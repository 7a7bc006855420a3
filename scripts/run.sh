#!/usr/bin/env bash
# Builds Quillory and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh --program
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "$(uname)" = Linux ]; then
    echo "No display to show a window on: run this on a desktop, or take a screenshot with scripts/screenshot.sh." >&2
    exit 1
fi
exec build/src/app/quillory "$@"
