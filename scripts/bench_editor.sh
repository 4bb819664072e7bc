#!/bin/sh
# The editors' figures: first open, channel switch and fader-to-wire
# latency, measured offscreen against the simulator's logic on loopback, in
# a network namespace of its own.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh >/dev/null
exec unshare -n sh -c 'ip link set lo up 2>/dev/null; exec build/bench/editor_measure'
