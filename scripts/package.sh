#!/usr/bin/env bash
# Builds the Debian package into build/ from the same build as scripts/build.sh (so after
# scripts/run.sh or scripts/test.sh only the packing is left) and prints the package's path.
# Install it with: sudo apt install ./build/quillory_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
# What is built is told on stderr: stdout carries only the path, for scripts/check-package.sh.
bash scripts/build.sh --program >&2
rm -f build/quillory_*.deb
(cd build && cpack -G DEB) >&2
ls build/quillory_*.deb
