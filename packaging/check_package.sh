#!/bin/sh
# The package as the test command checks it: built from the build folder
# given, its files against the expected list, every program's --help and
# --version run from the unpacked package with no display, and lintian
# (errors fail) when it is installed.
set -eu
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$build"
rm -f vorne32_*.deb
cpack -G DEB >/dev/null
deb="$(ls -1 "$PWD"/vorne32_*.deb)"
dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort > "$work/files.txt"
diff -u "$here/expected_files.txt" "$work/files.txt"
dpkg-deb -x "$deb" "$work/root"
version="$(sed -n 's/^project(vorne32 VERSION \([0-9.]*\).*/\1/p' "$here/../CMakeLists.txt")"
for p in vorne32 vorne32-sim vorne32-cfg vorne32-osc; do
    bin="$work/root/usr/bin/$p"
    out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin" --version)"
    [ "$out" = "$p $version" ] || { echo "$p --version said '$out'"; exit 1; }
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin" --help | grep -q usage \
        || { echo "$p --help printed no usage"; exit 1; }
done
if command -v lintian >/dev/null 2>&1; then
    lintian --fail-on error --allow-root "$deb"
fi
echo "package ok: $deb"
