#!/bin/sh
# The media scan rate: the program's own media engine, wired as the program
# wires it and run by a plain event loop, walks a generated disk of 2000
# files on vorne32-sim over TCP, in a network namespace of its own. Prints
# items (files and folders) a second; the goal is at least 200.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh >/dev/null
exec unshare -n sh -c 'ip link set lo up 2>/dev/null
QT_QPA_PLATFORM=offscreen build/tests/ui_tests \
    --gtest_filter=MediaServiceSimTest.AScanThroughTheProgramFindsEveryFile | grep -E "^scan:|FAILED"'
