#!/bin/sh
# The body of bench_panel.sh, inside its network namespace. The simulator's
# standard input and output are pipes this script talks through; each figure
# includes the script's own polling, printed first as one idle poll.
set -eu
ROUNDS=10
dir=$(mktemp -d)
prog=""
sim=""
trap 'kill $prog $sim 2>/dev/null; rm -rf "$dir"' EXIT

now_us() { echo $(($(date +%s%N) / 1000)); }

mkfifo "$dir/in" "$dir/out"
# Off the default port: the program would take a simulator there for the
# local device, and that start-up path is not what is measured here.
timeout 300 "$BUILD_DIR/src/sim/vorne32-sim" --tcp-port 9087 --udp-port 9086 <"$dir/in" >"$dir/out" 2>"$dir/sim.log" &
sim=$!
exec 3>"$dir/in" 4<"$dir/out"
while read -r line <&4; do [ "$line" = ready ] && break; done

# One command line and its answer.
ask() {
    echo "$1" >&3
    read -r answer <&4
}
# The number after NAME= in the last answer.
field() {
    echo "$answer" | sed -n "s/.* $1=\([0-9]*\).*/\1/p"
}
# Asks until the answer's field has grown past the given value, for at most
# the given seconds (default 5).
wait_past() {
    t_end=$(($(now_us) + ${4:-5} * 1000000))
    while :; do
        ask "$1"
        [ "$(field "$2")" -gt "$3" ] && return 0
        [ "$(now_us)" -lt $t_end ] || { echo "timed out waiting for $2" >&2; exit 1; }
    done
}

QT_QPA_PLATFORM=offscreen timeout 300 "$BUILD_DIR/src/host/vorne32" -discover lo -link 3 -tcp-port 9087 -panel \
    >"$dir/prog.log" 2>&1 &
prog=$!
# Served once the full read is done and the lamps have come.
wait_past "panel show" words 0 60
sleep 1

t0=$(now_us)
wait_past status tcp 0
echo "one poll of the simulator, ms: $((($(now_us) - t0) / 1000))"

fader=""
for r in $(seq $ROUNDS); do
    ask status
    writes=$(field writes)
    t0=$(now_us)
    ask "panel fader 5 $((800 + 10 * r))"
    wait_past status writes "$writes"
    fader="$fader $((($(now_us) - t0) / 1000))"
    sleep 0.2
done
echo "panel fader to type-3 write, ms:$fader"

# Lamp words go out only when they change (batched over 50 ms): a layer key
# that changes no lamp sends none, so those are counted, not waited for.
positions=""
lamps=""
for r in $(seq $ROUNDS); do
    ask "panel show"
    pairs=$(field pairs)
    words=$(field words)
    t0=$(now_us)
    ask "panel key $((49 + r % 2))"
    wait_past "panel show" pairs $((pairs + 15))
    positions="$positions $((($(now_us) - t0) / 1000))"
    sleep 0.3
    ask "panel show"
    lamps="$lamps $(($(field words) - words))"
done
echo "layer key to its 16 positions, ms:$positions"
echo "lamp words sent with each layer change:$lamps"
echo quit >&3
