#!/bin/sh
# Channel copy end to end: input 1 copied onto the 31 other inputs through
# the control port of the real program against vorne32-sim, until the mixer
# has acknowledged every value, over TCP and over the simulator's serial
# pseudo-terminal at 128000 bit/s (a pseudo-terminal does not pace bytes:
# the figure is the program's and the simulator's own time). Runs in a
# network namespace of its own; prints milliseconds per copy.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh >/dev/null
exec unshare -n sh -c 'ip link set lo up; exec sh scripts/bench_copy_run.sh'
