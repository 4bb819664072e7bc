#!/bin/sh
# The control port's figures: OSC write to the wire, mixer change to a
# subscriber (percentiles over 1000 each) and a 10,000-a-second flood with
# the main thread's frame time, measured offscreen against the simulator's
# logic on loopback, in a network namespace of its own.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh >/dev/null
exec unshare -n sh -c 'ip link set lo up 2>/dev/null; exec build/bench/osc/osc_measure'
