#!/usr/bin/env bash
# Builds Quendral with its word lists and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh run
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: start Quendral from a desktop session, or under xvfb-run." >&2
fi
exec build/release/bin/quendral
