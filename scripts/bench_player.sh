#!/bin/sh
# The player page: a folder of 5,000 files opened and painted, and the play
# button touched to its command at the mixer, measured offscreen against the
# simulator's logic on loopback, in a network namespace of its own (and a
# working folder of its own, so that no play list on hand is read).
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh >/dev/null
bin="$PWD/build/bench/player_measure"
exec unshare -n sh -c "ip link set lo up 2>/dev/null; cd \"\$(mktemp -d)\" && exec \"$bin\""
