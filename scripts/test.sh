#!/bin/sh
# Builds everything and runs every test; the last lines are ctest's summary.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh
cd build
ctest --output-on-failure -j "${JOBS:-$(nproc)}"
