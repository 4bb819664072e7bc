#!/bin/sh
# Measures the device link against vorne32-sim on loopback: the full
# re-request of all 5863 identifiers over TCP, UDP and the serial link
# (with the bytes moved against the framing minimum), and the type-37 ingest
# rate with its losses on TCP and UDP. Google Benchmark flags pass through.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh
exec build/bench/link_bench "$@"
