#!/usr/bin/env python3
"""Start-up, memory and idle CPU of vorne32 beside a bare Qt window.

Each program is started the same way (offscreen, no network: run the whole
script under `unshare -n` or keep vorne32 on -link 4), several times; the
time to its first painted frame is taken from the moment of the spawn to the
"first frame painted" line. Resident memory is read after start-up, and CPU
over an idle period, from /proc.
"""
import os
import statistics
import subprocess
import sys
import time

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
RUNS = 7
IDLE_SECONDS = 10
PROGRAMS = {
    "vorne32": [os.path.join(BUILD, "src/host/vorne32"), "-link", "4", "-discover", "lo"],
    "bare Qt window": [os.path.join(BUILD, "bench/qt_bare_window")],
}
TICKS = os.sysconf("SC_CLK_TCK")


def start(cmd):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", VORNE32_BENCH="1")
    t0 = time.monotonic()
    p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
    for line in p.stdout:
        if "first frame painted" in line:
            return p, (time.monotonic() - t0) * 1000
    p.kill()
    raise RuntimeError(f"{cmd[0]} ended before its first frame")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def measure(name, cmd):
    times = []
    for _ in range(RUNS):
        p, ms = start(cmd)
        times.append(ms)
        p.kill()
        p.wait()
    p, _ = start(cmd)
    time.sleep(1)
    rss = rss_mb(p.pid)
    c0 = cpu_ticks(p.pid)
    time.sleep(IDLE_SECONDS)
    cpu = (cpu_ticks(p.pid) - c0) / TICKS / IDLE_SECONDS * 100
    p.kill()
    p.wait()
    return statistics.median(times), rss, cpu


def main():
    results = {name: measure(name, cmd) for name, cmd in PROGRAMS.items()}
    print(f"{'program':<16}{'first frame (median ms)':>26}{'RSS (MB)':>12}{'idle CPU (%)':>14}")
    for name, (ms, rss, cpu) in results.items():
        print(f"{name:<16}{ms:>26.1f}{rss:>12.1f}{cpu:>14.2f}")
    ratio = results["vorne32"][0] / results["bare Qt window"][0]
    print(f"start-up ratio vorne32 / bare window: {ratio:.2f} (goal at most 2)")


if __name__ == "__main__":
    main()
