#!/usr/bin/env python3
"""Draws the dark earth backdrop behind every open cell of a level that has
ground above it, between the given columns: the inside of tunnels, towers
and rooms under a roof, where the sky would otherwise show through.

    tools/roofbackdrop.py LEVEL.lvl FIRST_COLUMN LAST_COLUMN
"""
import sys

SOLID = set("#=HMmGgFf")


def main():
    path, first, last = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    lines = open(path).read().rstrip("\n").split("\n")
    start = lines.index("grid:")
    end = lines.index("grid:", start + 1) if "grid:" in lines[start + 1:] else len(lines)
    rows = lines[start + 1:end]
    width = max(len(r) for r in rows)
    rows = [r.ljust(width) for r in rows]
    later = lines[end + 1:] if end < len(lines) else []
    backdrop = [list(r.ljust(width)) for r in (later + [""] * len(rows))[:len(rows)]]
    for c in range(first, last + 1):
        roofed = False
        for r, row in enumerate(rows):
            if row[c] in SOLID:
                roofed = True
            elif roofed and row[c] not in "/\\":
                backdrop[r][c] = ":"
    out = lines[:end] + ["grid:"] + ["".join(b).rstrip() for b in backdrop]
    open(path, "w").write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
