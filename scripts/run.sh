#!/bin/sh
# Installs what is missing, builds, and runs vorne32 against the simulated
# mixer. Both live on loopback: the simulator serves 127.0.0.1 only and the
# program's device discovery is held to the loopback adapter.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh
build/src/sim/vorne32-sim --usb-files 60 &
SIM=$!
trap 'kill $SIM 2>/dev/null || true' EXIT INT TERM
sleep 0.5
build/src/host/vorne32 -link 3 -discover lo "$@"
