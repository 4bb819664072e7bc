#!/bin/sh
# Start-up, memory and idle CPU of vorne32 against a bare Qt window, run in a
# network namespace of its own so that nothing leaves this machine.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh >/dev/null
exec unshare -n sh -c 'ip link set lo up 2>/dev/null; exec python3 scripts/bench_host.py build'
