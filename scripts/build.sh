#!/bin/sh
# Configures and builds everything into build/ (optimised, with debug info).
# The core is built twice: plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer for its test suite.
set -eu
cd "$(dirname "$0")/.."
sh scripts/deps.sh
JOBS="${JOBS:-$(nproc)}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$JOBS"
