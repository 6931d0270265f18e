#!/usr/bin/env bash
# Installs the Debian packages that Quendral needs to build, run and be tested,
# where they are missing. Usage: scripts/setup.sh [run|test|package|bench]
set -euo pipefail

purpose=${1:-run}

packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-qpa-plugins libgl-dev
    fonts-dejavu-core
    hunspell-en-med hunspell-en-us hunspell-tools
    # The English word lists of the word-list pipeline and of its review tools.
    hunspell-en-gb wbritish-insane wamerican-insane
)
if [ "$purpose" = bench ]; then
    # The end-to-end keystrokes: X key events and the window's damage, on Xvfb.
    packages+=(libx11-dev libxtst-dev libxdamage-dev xvfb xauth)
fi
if [ "$purpose" = test ]; then
    packages+=(desktop-file-utils appstream xauth xvfb xdotool)
    # The spell checkers' exports of the word lists are checked with Hunspell's own program.
    packages+=(hunspell)
    # The tests switch Qt's accessibility on as a screen reader would (its platform headers).
    packages+=(qt6-base-private-dev)
    # The window-manager run: openbox on Xvfb, and xprop to see that it took the display.
    packages+=(openbox x11-utils)
    # The fuzz targets, the sanitizer build's run time and the static checks.
    packages+=(clang libclang-rt-14-dev clang-tidy clang-format cppcheck)
    # The screen reader's run: Orca in a session of its own with the accessibility
    # bus and a window manager.
    packages+=(orca at-spi2-core python3-pyatspi dbus-daemon dbus-bin openbox)
    # The static checks read the Windows code with the cross compiler's headers
    # (those of the POSIX thread model, which the Windows build uses).
    packages+=(g++-mingw-w64-i686-posix)
fi
if [ "$purpose" = test ] || [ "$purpose" = package ]; then
    # The Debian package: its dependencies (dpkg-shlibdeps), CPack's look at its
    # files, stripping, compressing, its checks and the bare system it is installed in.
    packages+=(dpkg-dev file binutils gzip lintian debootstrap)
fi

. "$(dirname "$0")/lib.sh"
mapfile -t missing < <(missing_packages "${packages[@]}")
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    explain_missing Quendral "" "${missing[@]}"
    exit 1
fi

echo "Installing ${missing[*]}"
"$(dirname "$0")/aptinstall.sh" "${missing[@]}"
