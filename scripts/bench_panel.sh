#!/bin/sh
# The mixer's own panel end to end: the real program serving the panel of
# vorne32-sim over TCP. Measures a panel fader move until its type-3 write
# reaches the mixer, and a layer key until the layer's 16 positions have
# reached the panel (and how many lamp words came with them). Runs in a
# network namespace of its own; prints milliseconds per round. BUILD_DIR
# names a build directory that is already built (default: build/, built
# here first).
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
if [ "$BUILD_DIR" = build ]; then sh scripts/build.sh >/dev/null; fi
export BUILD_DIR
exec unshare -n sh -c 'ip link set lo up; exec sh scripts/bench_panel_run.sh'
