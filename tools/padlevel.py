#!/usr/bin/env python3
"""Thickens a drawn level's world on its sides and underneath, so that the
view never looks past it: every row grows outward by the ground at its edge
(earth where the edge is earth, grass where it is grass, sky where it is
open) and the bottom row goes on downward as earth. The origin moves with the
columns added on the left, so everything keeps its world position and the
level's replay still plays the same.

    tools/padlevel.py LEVEL.lvl LEFT RIGHT BELOW
"""
import re
import sys

SOLID = set("#=HMmGgFf")


def pad_char(c):
    if c == "#":
        return "#"
    return "=" if c in SOLID else " "


def main():
    path, left, right, below = sys.argv[1], *map(int, sys.argv[2:5])
    lines = open(path).read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    first = lines.index("grid:")
    head, body = lines[:first], lines[first:]
    layers, current = [], None
    for line in body:
        if line == "grid:":
            current = []
            layers.append(current)
        else:
            current.append(line)
    main_rows = [r.rstrip() or " " for r in layers[0]]
    width = max(len(r) for r in main_rows)
    # A row shorter than the drawing is open sky at its right end: it grows by
    # what stands in the drawing's last column, not by its own last cell (that
    # would stretch a floating island to the edge).
    full_rows = [r.ljust(width) for r in main_rows]
    padded = [pad_char(r[0]) * left + r + pad_char(r[-1]) * right for r in full_rows]
    last = "".join("=" if c in SOLID else " " for c in padded[-1])
    padded += [last] * below
    out_layers = [[r.rstrip() for r in padded]]
    for layer in layers[1:]:
        out_layers.append([(" " * left + r).rstrip() if r.strip() else "" for r in layer])
    origin_x, origin_y = 6400, 8000
    head = [h for h in head if not (h.startswith("origin:") and (
        (origin_x := int(h.split()[1])) is not None) and ((origin_y := int(h.split()[2])) is not None))]
    head.append("origin: %d %d" % (origin_x - 64 * left, origin_y))
    text = "\n".join(head)
    for layer in out_layers:
        text += "\ngrid:\n" + "\n".join(layer)
    open(path, "w").write(text + "\n")


if __name__ == "__main__":
    main()
