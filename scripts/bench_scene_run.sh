#!/bin/sh
# The body of bench_scene.sh, inside its network namespace.
set -eu
ROUNDS=5
OSC=build/src/host/vorne32-osc
dir=$(mktemp -d)
trap 'kill $prog $sim 2>/dev/null; rm -rf "$dir"' EXIT

. scripts/bench_port_lib.sh

# Runs one scene address and prints its time; fails unless the answer says SUCCESS.
timed() {
    t0=$(now_ms)
    answer=$($OSC --wait 8000 9123 "$@")
    t1=$(now_ms)
    case "$answer" in *SUCCESS*) ;; *) echo "failed: $answer" >&2; exit 1 ;; esac
    echo $((t1 - t0))
}

measure() {
    label=$1
    shift
    start_program 9123 "$@"
    ex=""
    im=""
    for r in $(seq $ROUNDS); do
        ex="$ex $(timed /vorne32/scene/export 3 "$dir/s.scn")"
        im="$im $(timed /vorne32/scene/import 4 "$dir/s.scn")"
    done
    echo "$label export ms:$ex"
    echo "$label import ms:$im"
    stop_program
}

build/src/sim/vorne32-sim --serial </dev/null >"$dir/sim.log" 2>&1 &
sim=$!
sleep 0.5
pty=$(sed -n 's/^serial: //p' "$dir/sim.log")
measure "TCP" -link 3
measure "serial 128000" -link 1 -serial "$pty" -rate 128000
echo "(each figure includes starting vorne32-osc, about 5 ms)"
