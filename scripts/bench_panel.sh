#!/bin/sh
# The mixer's own panel: a panel fader move (after a quiet spell, and in a
# drag) until its type-3 write reaches the mixer, and a layer key until its
# positions reach the panel; offscreen against the simulator's logic on
# loopback, both ends timed on one clock, in a network namespace of its own.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh >/dev/null
bin="$PWD/build/bench/panel_measure"
exec unshare -n sh -c "ip link set lo up 2>/dev/null; cd \"\$(mktemp -d)\" && exec \"$bin\""
