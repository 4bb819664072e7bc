#!/bin/sh
# Fader-to-wire latency and CPU of the channel overview with live meters,
# measured offscreen against the simulator's logic on loopback, in a network
# namespace of its own.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh >/dev/null
exec unshare -n sh -c 'ip link set lo up 2>/dev/null; exec build/bench/overview_measure'
