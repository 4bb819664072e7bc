#!/bin/sh
# The undo: a scene call's undo with every identifier differing, the compare
# of a scene (offscreen, against the simulator's logic on loopback in a
# network namespace of its own), and the cost of recording a change.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh >/dev/null
bin="$PWD/build/bench/undo_measure"
unshare -n sh -c "ip link set lo up 2>/dev/null; cd \"\$(mktemp -d)\" && exec \"$bin\"" 2>/dev/null
build/bench/history_bench
