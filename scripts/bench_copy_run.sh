#!/bin/sh
# The body of bench_copy.sh, inside its network namespace.
set -eu
ROUNDS=5
OSC=build/src/host/vorne32-osc
TARGETS=$(seq -s ' ' 1 31) # the channel codes of inputs 2 to 32
dir=$(mktemp -d)
prog=""
trap 'kill $prog $sim 2>/dev/null; rm -rf "$dir"' EXIT

. scripts/bench_port_lib.sh

measure() {
    label=$1
    shift
    start_program 9124 "$@"
    sleep 2 # past the full read that follows the link's coming up
    times=""
    for r in $(seq $ROUNDS); do
        # A fresh gain on input 1 each round, so every copy carries a change.
        $OSC 9124 /vorne32/ch/in/1/gain $((10 + r))
        sleep 0.3
        t0=$(now_ms)
        # shellcheck disable=SC2086 # the codes are separate arguments
        answer=$($OSC --wait 10000 9124 /vorne32/copy 0 $TARGETS)
        t1=$(now_ms)
        case "$answer" in *done*) ;; *) echo "$label failed: $answer" >&2; cat "$dir/prog.log" >&2; exit 1 ;; esac
        times="$times $((t1 - t0))"
    done
    echo "$label copy onto 31 ms:$times"
    stop_program
}

# Off the default port: the program would take a simulator there for the
# local device, and that start-up path is not what is measured here.
build/src/sim/vorne32-sim --serial --tcp-port 9088 --udp-port 9089 </dev/null >"$dir/sim.log" 2>&1 &
sim=$!
sleep 0.5
pty=$(sed -n 's/^serial: //p' "$dir/sim.log")
measure "TCP" -link 3 -tcp-port 9088
measure "serial 128000" -link 1 -serial "$pty" -rate 128000
echo "(each figure includes starting vorne32-osc, about 5 ms)"
