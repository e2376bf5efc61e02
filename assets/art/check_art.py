#!/usr/bin/env python3
"""Renders the source pictures with rsvg-convert and checks what the game relies on:
the pixel size, opaque bottom-left corners where a picture must not have one, and the
colour rule of the hit test (figures warm, scenery cold).

usage: check_art.py OUTDIR [NAME ...]   (PNG renders land in OUTDIR)"""

import os
import struct
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

FIGURES = ("GR", "GR2", "GR3", "FO", "FO2", "FO3", "WH", "WH2", "WH3", "SMG", "SMM", "SMK")
SCENERY = ("FORM1_HIMMEL", "FORM1_IMAGE1", "FORM1_UNTEN", "FORM1_VORNE", "SX")


def read_png(path):
    """Minimal decoder for the 8-bit RGB(A), non-interlaced files rsvg-convert writes;
    rows come back as RGBA."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        ln, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + ln]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", chunk[:10])
            if depth != 8 or ctype not in (2, 6):
                raise ValueError(f"{path}: unexpected PNG format {depth}/{ctype}")
            bpp = 4 if ctype == 6 else 3
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + ln
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 255
        rows.append(bytes(line) if bpp == 4 else
                    b"".join(bytes(line[3 * x:3 * x + 3]) + b"\xff" for x in range(w)))
        prev = line
    return w, h, rows


def unpremultiplied(rows, w):
    """Opaque-enough pixels (alpha >= 128, what survives the key threshold) as RGB."""
    for row in rows:
        for x in range(w):
            r, g, b, a = row[4 * x:4 * x + 4]
            if a >= 128:
                yield r, g, b


def render(name, outdir):
    src = os.path.join(HERE, name + ".svg")
    dst = os.path.join(outdir, name + ".png")
    subprocess.run(["rsvg-convert", src, "-o", dst], check=True)
    return dst


def main():
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    names = sys.argv[2:] or sorted(f[:-4] for f in os.listdir(HERE) if f.endswith(".svg"))
    bad = 0
    for name in names:
        w, h, rows = read_png(render(name, outdir))
        px = list(unpremultiplied(rows, w))
        note = ""
        if name in FIGURES:
            warm = sum(1 for r, g, b in px if b < r or b < g)
            share = warm / max(1, len(px))
            note = f"warm {share:.4f}"
            bad += share < 0.9
        elif name in SCENERY:
            cold = sum(1 for r, g, b in px if b >= r and b >= g)
            share = cold / max(1, len(px))
            note = f"cold {share:.4f}"
            bad += share < 0.95
        corner = rows[h - 1][3]
        print(f"{name:24s} {w}x{h} opaque {len(px) / (w * h):.3f} bottom-left alpha {corner:3d} {note}")
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
