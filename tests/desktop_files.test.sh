#!/usr/bin/env bash
# The desktop entry, the AppStream metadata (as installed, and with a home
# page and screenshot) and the manual page pass their validators; the README
# names every option and key that --help and the manual page list.
set -euo pipefail
build=$(dirname "$1")
app_id=$(basename "$(ls "$build"/*.metainfo.xml)" .metainfo.xml)

desktop-file-validate res/desktop/tumbrix.desktop
for metainfo in "$build/$app_id.metainfo.xml" "$build/metainfo-with-home-page.xml"; do
    appstreamcli validate --no-net --explain "$metainfo"
done
grep -q '<screenshot type="default">' "$build/metainfo-with-home-page.xml"

# groff warns about any markup it cannot place; the page must have none.
warnings=$(groff -man -ww -z "$build/tumbrix.6" 2>&1)
[ -z "$warnings" ] || { echo "manual page: $warnings"; exit 1; }

missing=0
while read -r option; do
    grep -q -- "\`$option" README.md || { echo "README does not name $option"; missing=1; }
done < <(sed -n 's/^\(--[a-z-]*\).*|.*/\1/p' doc/tumbrix.6.txt)
# Each key row of the source is the same row of the README's table.
while read -r row; do
    grep -qxF "| $row |" README.md || { echo "README's controls table lacks: $row"; missing=1; }
done < <(sed -n '/^keys:/,/^files:/p' doc/tumbrix.6.txt | grep '|')
# Every option in --help stands apart from its text, however long it is.
while read -r option; do
    "$1" --help | grep -qF -- "  $option  " || { echo "--help runs $option into its text"; missing=1; }
done < <(sed -n 's/^\(--[^|]*[^ |]\) *|.*/\1/p' doc/tumbrix.6.txt)
[ $missing -eq 0 ]
echo "desktop entry, metadata, manual page and README agree"
