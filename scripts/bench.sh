#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them: every figure is printed on
# standard output as a line "name: value unit"; the build and the progress go to
# standard error. Arguments go to the driver: startup, load or lookup run only
# those groups of figures.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh run
cmake --preset bench >&2
cmake --build --preset bench --parallel "$(nproc)" >&2
exec build/bench/bench/quendral-bench "$@"
