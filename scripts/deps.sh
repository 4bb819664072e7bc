#!/bin/sh
# Installs the Debian packages the build and the tests need. Runs apt-get only
# when a package is missing, so it is cheap to call before every build.
set -eu

PACKAGES="build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev \
libgtest-dev libgmock-dev libbenchmark-dev python3 \
qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev fonts-droid-fallback liblo-dev \
libcjson-dev lintian"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -n "$missing" ]; then
    echo "installing:$missing"
    SUDO=""
    if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
    $SUDO apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
