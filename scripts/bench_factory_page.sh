#!/bin/sh
# The factory page: from a click of either button to the acknowledgement of
# every level it wrote, measured offscreen against the simulator's logic on
# loopback, in a network namespace of its own.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh >/dev/null
exec unshare -n sh -c 'ip link set lo up 2>/dev/null; exec build/bench/factory_page_measure'
