# Shared by the measuring scripts that drive the real program through its
# control port: sourced, with OSC (the client) and dir (a scratch folder)
# set by the caller.

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Starts the program offscreen with its control port on PORT and the given
# options, logging to $dir/prog.log, and returns once it reports the
# simulator connected (or after about 20 s). Sets prog.
start_program() {
    port=$1
    shift
    QT_QPA_PLATFORM=offscreen build/src/host/vorne32 -discover lo -osc "$port" "$@" >"$dir/prog.log" 2>&1 &
    prog=$!
    for _ in $(seq 100); do
        if $OSC --wait 300 "$port" /vorne32/status 2>/dev/null | grep -q ' 1 "VORNE32 sim" 1 '; then return 0; fi
        sleep 0.2
    done
}

stop_program() {
    kill $prog
    wait $prog 2>/dev/null || true
}
