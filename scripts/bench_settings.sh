#!/bin/sh
# The settings: the first show of the menu (five fresh starts), the network
# page's fields filled after it opens, the locked form after the mixer
# reports the lock; offscreen against the simulator's logic on loopback, in
# a network namespace of its own.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh >/dev/null
bin="$PWD/build/bench/settings_measure"
for run in 1 2 3 4 5; do
    unshare -n sh -c "ip link set lo up 2>/dev/null; cd \"\$(mktemp -d)\" && exec \"$bin\"" 2>/dev/null |
        if [ "$run" = 1 ]; then cat; else grep -A1 "first show"; fi
done
