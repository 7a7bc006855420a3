#!/usr/bin/env bash
# Installs the Debian packages Quillory needs to build, run and test. Idempotent: only what is
# missing is installed, so a machine that has everything does no network traffic at all.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-svg-dev libqt6svg6
    libgl1-mesa-dri libicu-dev
    zip unzip
    xvfb xauth dbus dbus-x11 libnotify-bin
    at-spi2-core python3-pyatspi  # the accessibility test: a screen reader's view
    imagemagick xdotool openbox
    python3 python3-openpyxl
    libgtest-dev libbenchmark-dev
    libsimdjson-dev libquazip1-qt6-dev qt6-charts-dev
    qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
    libgmime-3.0-dev pkg-config
    python3-icalendar
    dpkg-dev fakeroot lintian appstream desktop-file-utils
    clang-format clang-14 libclang-rt-14-dev clang-tidy-22 clang-22
    mold  # the linker; the build uses it when present (cmake/BuildSpeed.cmake)
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
