#!/usr/bin/env bash
# The Windows build's tests, the last step of scripts/test.sh: cross-builds the
# 32-bit Windows program and runs its tests under Wine in Xvfb. Where the packages
# cannot be installed (not Debian, or not root and not installed) it says so and
# passes.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! scripts/windows.sh --check; then
    echo "Skipping the Windows build: its Debian packages are not installed and cannot be installed here." >&2
    exit 0
fi

# The word lists of the debug build, when scripts/test.sh has just made them.
if [ -f build/debug/bin/vorna.dl_ ]; then
    scripts/windows.sh build/debug/bin
else
    scripts/windows.sh
fi

# One X server for all the tests, so that they share one Wine server and desktop;
# the Wine server has ended before its X server goes.
export WINEPREFIX="$PWD/build/windows/wineprefix"
timeout 900 xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
    bash -c 'status=0; ctest --preset windows --parallel "$(nproc)" || status=$?; timeout 30 wineserver -w; exit $status'
