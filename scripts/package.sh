#!/bin/sh
# Builds the Debian package of the program into build/ and prints its path:
# apt install ./build/vorne32_VERSION_ARCH.deb installs it.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh >/dev/null
cd build
cpack -G DEB >/dev/null
ls -1 "$PWD"/vorne32_*.deb
