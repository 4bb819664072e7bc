#!/bin/sh
# Builds and runs the benchmarks; pass Google Benchmark flags through, for
# example: scripts/bench.sh --benchmark_filter=value_text
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh
for b in build/bench/*_bench; do
    echo "== $b"
    "$b" "$@"
done
