#!/usr/bin/env python3
"""icon-drawn.py PICTURE.png: succeeds when the tray icon's picture (a screenshot of its
window) shows the whole icon scaled to the window. The program's icon is a card whose rim
lies 2 pixels in from the edges of its 32 x 32 image: the pixels that differ from the
tray's background (the window's corner) must span most of the window's shorter side, both
ways. An icon drawn small, cut off, or not at all does not."""
import struct
import sys
import zlib


def pixels(path):
    """The 8-bit RGB or RGBA PNG's pixels, as rows of (r, g, b)."""
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
    if depth != 8 or colour not in (2, 6):
        sys.exit(f"{path}: not an 8-bit RGB picture")
    bpp = 3 if colour == 2 else 4
    raw, out, prev, i = zlib.decompress(idat), [], bytearray(w * bpp), 0
    for _ in range(h):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + w * bpp])
        i += 1 + w * bpp
        for x in range(len(line)):
            a = line[x - bpp] if x >= bpp else 0
            b, c = prev[x], prev[x - bpp] if x >= bpp else 0
            p = a + b - c
            paeth = a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c) else c
            line[x] = (line[x] + (0, a, b, (a + b) // 2, paeth)[kind]) & 255
        out.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(w)])
        prev = line
    return out


pic = pixels(sys.argv[1])
h, w = len(pic), len(pic[0])
back = pic[0][0]
drawn = [(x, y) for y in range(h) for x in range(w) if pic[y][x] != back]
if not drawn:
    sys.exit("nothing drawn")
span_x = max(x for x, _ in drawn) - min(x for x, _ in drawn) + 1
span_y = max(y for _, y in drawn) - min(y for _, y in drawn) + 1
side = min(w, h)
print(f"drawn across {span_x}x{span_y} of {w}x{h}")
sys.exit(0 if span_x >= side * 3 // 4 and span_y >= side * 3 // 4 else 1)
