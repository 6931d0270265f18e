#!/usr/bin/env bash
# Builds Quendral and runs every test; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test
cmake --preset debug >/dev/null
cmake --build --preset debug --parallel "$(nproc)"
ctest --preset debug --parallel "$(nproc)"
