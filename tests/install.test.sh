#!/usr/bin/env bash
# `cmake --install` into a staging folder puts exactly the game, its desktop
# entry, metadata, icons, manual page and notices in place, and the staged
# game runs.
set -euo pipefail
build=$(dirname "$1")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
app_id=$(basename "$(ls "$build"/*.metainfo.xml)" .metainfo.xml)

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
actual=$(cd "$stage" && find . -type f | sort)
expected=$(sort <<EOF2
./usr/bin/tumbrix
./usr/share/applications/$app_id.desktop
./usr/share/metainfo/$app_id.metainfo.xml
./usr/share/man/man6/tumbrix.6.gz
./usr/share/doc/tumbrix/copyright
./usr/share/doc/tumbrix/CREDITS-audio.md
./usr/share/icons/hicolor/16x16/apps/tumbrix.png
./usr/share/icons/hicolor/32x32/apps/tumbrix.png
./usr/share/icons/hicolor/48x48/apps/tumbrix.png
./usr/share/icons/hicolor/64x64/apps/tumbrix.png
./usr/share/icons/hicolor/256x256/apps/tumbrix.png
EOF2
)
if [ "$actual" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$actual") || true
    echo "the installed files differ from the list above"
    exit 1
fi
grep -q "SIL Open Font License" "$stage/usr/share/doc/tumbrix/copyright"
grep -q "Fluid (R3)" "$stage/usr/share/doc/tumbrix/CREDITS-audio.md"
zcat "$stage/usr/share/man/man6/tumbrix.6.gz" | grep -c "save.*dir" >/dev/null

# Everything it needs is embedded: the staged copy runs on its own.
home=$(mktemp -d)
trap 'rm -rf "$stage" "$home"' EXIT
HOME="$home" XDG_DATA_HOME="$home/data" "$stage/usr/bin/tumbrix" --headless --frames 5
[ -e "$home/data/tumbrix/levels.dat" ] || { echo "the installed game kept no progress in the data folder"; exit 1; }
[ ! -e "$stage/usr/bin/levels.dat" ] || { echo "the installed game wrote beside itself"; exit 1; }
echo "install file list as expected"
