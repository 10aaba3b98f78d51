#!/usr/bin/env bash
# The edge check itself: a view inside the drawn world passes, and a view
# that shows the background below the world, beyond its side wall or inside
# a sealed tunnel is refused with the frame and the place named.
set -euo pipefail
leveledges=$(dirname "$1")/leveledges
fixtures=tests/fixtures/leveledges

passes() {  # source, trace
    "$leveledges" "$fixtures/$1" "$fixtures/$2" >/dev/null ||
        { echo "$1 with $2 was refused"; exit 1; }
}
refused() {  # source, trace, words the message must hold
    local out
    if out=$("$leveledges" "$fixtures/$1" "$fixtures/$2" 2>&1); then
        echo "$1 with $2 was accepted"; exit 1
    fi
    case "$out" in *"$3"*) ;; *) echo "$1 with $2: unclear message: $out"; exit 1 ;; esac
}
passes tunnel.lvl inside.jsonl
refused tunnel.lvl below.jsonl "frame 2, view at (6400, 8400): background below the bottom of the world, at world (6400, 8896): column 0, row 14"
refused tunnel.lvl beside.jsonl "frame 2, view at (6300, 7900): background beyond the side of the world, below its ground, at world (6272, 8000): column -2, row 0"
refused tunnel.lvl tunnel.jsonl "frame 1, view at (7000, 8000): background seen under a roof of ground"
passes tunnel_backdrop.lvl tunnel.jsonl
echo "leveledges checks passed"
