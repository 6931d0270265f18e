#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them: every figure is printed on
# standard output as a line "name: value unit"; the build and the progress go to
# standard error. Arguments go to the driver: startup, peers, load, lookup, keys,
# e2e or suggest run only those groups of figures; suggest may be followed by a
# file of misspellings. The end-to-end keystrokes need an X display: without one,
# the driver runs on an Xvfb of its own.
#
# scripts/bench.sh windows: the Windows build's start-up under Wine against an
# empty window and a sorted list box (cross-builds it first, as scripts/windows.sh).
set -euo pipefail

# A file named on the command line is found from where the script was started.
arguments=()
for argument in "$@"; do
    if [ -f "$argument" ]; then
        argument=$(realpath "$argument")
    fi
    arguments+=("$argument")
done
cd "$(dirname "$0")/.."

if [ "${1:-}" = windows ]; then
    scripts/windows.sh >&2
    export WINEPREFIX="$PWD/build/windows/wineprefix"
    export QUENDRAL_WINE_TIMEOUT=600
    tests/win32/wine-run.sh --prefix
    # The Windows names of the files on Wine's drive Z:, the root of this system,
    # made here: winepath would start a Wine server without the X display, and the
    # bench, joining that server, then found none of the windows it started.
    windows_path() { printf 'Z:%s' "$(realpath "$1" | tr / '\\')"; }
    exec tests/win32/wine-run.sh build/windows/bench/win32/quendral-winstartup.exe measure 11 \
        "$(windows_path build/windows/bin/quendral.exe)" "$(windows_path build/windows/bin)"
fi

scripts/setup.sh bench
cmake --preset bench >&2
cmake --build --preset bench --parallel "$(nproc)" >&2
driver=build/bench/bench/quendral-bench
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" "$driver" "${arguments[@]}"
fi
exec "$driver" "${arguments[@]}"
