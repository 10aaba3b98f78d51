#!/usr/bin/env bash
# The Debian package installs with apt, runs from the installed path and is
# removed leaving no file behind. It changes the system, so it runs only as
# root with apt available, and never over a tumbrix package already there.
set -euo pipefail
build=$(dirname "$1")
skip() { echo "SKIPPED: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
command -v apt-get >/dev/null && command -v dpkg-shlibdeps >/dev/null || skip "needs apt-get and dpkg-dev"
dpkg-query -W -f='${Status}' tumbrix 2>/dev/null | grep -q 'install ok installed' &&
    skip "a tumbrix package is installed on this machine already"

work=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$work" "$home"; apt-get remove -y -q --purge tumbrix >/dev/null 2>&1 || true' EXIT
(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
deb=$(ls "$work"/tumbrix_*.deb)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "tumbrix_${version}_${arch}.deb" ] || { echo "odd package name $deb"; exit 1; }
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tumbrix ] && [ "$(field Version)" = "$version" ] &&
    [ "$(field Architecture)" = "$arch" ] && [ "$(field Section)" = games ] ||
    { dpkg-deb -I "$deb"; echo "wrong control fields"; exit 1; }
field Maintainer | grep -q '^Tumbrix team' || { echo "wrong maintainer"; exit 1; }
field Depends | grep -q 'libsdl2-2.0-0' || { echo "dependencies not computed: $(field Depends)"; exit 1; }

DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" >/dev/null
files=$(dpkg-query -L tumbrix | while read -r f; do [ -f "$f" ] && echo "$f"; done)
/usr/bin/tumbrix --version | grep -qx "tumbrix $version"
HOME="$home" XDG_DATA_HOME="$home/data" /usr/bin/tumbrix --headless --frames 5
[ -e "$home/data/tumbrix/levels.dat" ] || { echo "no progress in the data folder"; exit 1; }
man -w tumbrix >/dev/null 2>&1 || [ -e /usr/share/man/man6/tumbrix.6.gz ]

apt-get remove -y -q --purge tumbrix >/dev/null
left=$(for f in $files; do [ -e "$f" ] && echo "$f"; done || true)
[ -z "$left" ] || { echo "left behind: $left"; exit 1; }
echo "package installed, ran and was removed cleanly"
