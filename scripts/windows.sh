#!/usr/bin/env bash
# Builds the native 32-bit Windows program, cross-compiled with MinGW-w64:
# build/windows/bin/quendral.exe beside its three word lists, the zip of that
# folder, build/windows/quendral-<version>-win32.zip, and the per-user installer,
# build/windows/quendral-<version>-setup.exe. The word lists are those of a native
# build.
#
# Usage: scripts/windows.sh [folder]   the folder that holds the native word lists
#                                      (default: made here, in build/release/bin)
#        scripts/windows.sh --check    exits 0 when the packages below are
#                                      installed or can be installed
#
# Installs what is missing, as root: the cross compiler of the POSIX thread model,
# whose C++ run time has threads (g++-mingw-w64-i686 depends on it and on that of
# the Win32 thread model, which has none; the build uses the former), ImageMagick
# (for the icon and the bitmaps), zip, NSIS (for the installer), 32-bit Wine with
# Wine's fonts (for running and testing it; this adds the i386 architecture to
# dpkg), with the 32-bit X cursor library, without which Wine draws no busy
# pointer, Xvfb, xdotool, the X headers of XFIXES and doctest (for its tests).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    g++-mingw-w64-i686-posix imagemagick zip nsis
    wine wine32:i386 fonts-wine libxcursor1:i386
    xvfb xauth xdotool libx11-dev libxfixes-dev doctest-dev
)

. scripts/lib.sh
mapfile -t missing < <(missing_packages "${packages[@]}")

if [ "${1:-}" = --check ]; then
    [ ${#missing[@]} -eq 0 ] && exit 0
    [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null && apt-cache show g++-mingw-w64-i686-posix >/dev/null 2>&1
    exit
fi

if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        explain_missing "The Windows build" "sudo dpkg --add-architecture i386 && sudo apt-get update" "${missing[@]}"
        exit 1
    fi
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        dpkg --add-architecture i386
    fi
    echo "Installing ${missing[*]}"
    scripts/aptinstall.sh "${missing[@]}"
fi

word_lists=${1:-}
if [ -z "$word_lists" ]; then
    scripts/setup.sh run
    cmake --preset release >/dev/null
    cmake --build --preset release --target quendral_wordlists --parallel "$(nproc)"
    word_lists=build/release/bin
fi

cmake --preset windows -DQUENDRAL_WORDLIST_DIR="$(realpath "$word_lists")" >/dev/null
cmake --build --preset windows --parallel "$(nproc)"
echo "Built build/windows/bin/quendral.exe, $(ls build/windows/quendral-*-win32.zip) and $(ls build/windows/quendral-*-setup.exe)"
