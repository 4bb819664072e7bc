#!/bin/sh
# Sends on faders: first and later shows, destination switch and the
# refreshes a burst of mixer changes causes, measured offscreen against the
# simulator's logic on loopback, in a network namespace of its own.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh >/dev/null
exec unshare -n sh -c 'ip link set lo up 2>/dev/null; exec build/bench/fader_page_measure'
