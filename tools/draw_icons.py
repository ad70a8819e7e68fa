#!/usr/bin/env python3
"""Draws the program's five 16 x 16 RGBA PNG icons into resources/icons/.

The PNGs are committed and embedded at build time; run this only to change a picture.
Shapes are drawn with 8 x 8 supersampling per pixel and composed back to front.
"""
import math
import os
import struct
import sys
import zlib

SIZE = 16
SAMPLES = 8


def seg_dist(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    t = ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - ax - t * vx, py - ay - t * vy)


def line(ax, ay, bx, by, width):
    return lambda x, y: seg_dist(x, y, ax, ay, bx, by) <= width / 2


def capsule_ring(ax, ay, bx, by, radius, width):
    return lambda x, y: abs(seg_dist(x, y, ax, ay, bx, by) - radius) <= width / 2


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def render(layers):
    """layers: (shape, (r, g, b, a)) back to front -> RGBA rows."""
    rows = []
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]  # premultiplied
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    r = g = b = a = 0.0
                    for shape, (cr, cg, cb, ca) in layers:
                        if shape(x, y):
                            alpha = ca / 255
                            r = cr * alpha + r * (1 - alpha)
                            g = cg * alpha + g * (1 - alpha)
                            b = cb * alpha + b * (1 - alpha)
                            a = alpha + a * (1 - alpha)
                    acc[0] += r
                    acc[1] += g
                    acc[2] += b
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                colour = [round(c / n / alpha) for c in acc[:3]]
            else:
                colour = [0, 0, 0]
            row += bytes(colour + [round(alpha * 255)])
        rows.append(bytes(row))
    return rows


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


GOLD = (245, 180, 20, 255)
GOLD_RIM = (190, 125, 0, 255)
BROWN = (110, 60, 0, 255)
BLUE = (30, 110, 220, 255)
DARK_BLUE = (20, 70, 160, 255)
WHITE = (255, 255, 255, 255)
PAPER_EDGE = (120, 120, 120, 255)
PAPER_BACK = (225, 225, 225, 255)
GREEN = (30, 160, 60, 255)


def price_icon():
    # A gold coin with a yen sign.
    yen = union(line(4.8, 3.6, 8.0, 8.2, 1.5), line(11.2, 3.6, 8.0, 8.2, 1.5),
                line(8.0, 8.0, 8.0, 12.6, 1.5), line(5.2, 8.6, 10.8, 8.6, 1.2),
                line(5.2, 10.8, 10.8, 10.8, 1.2))
    return [(disc(8, 8, 7.8), GOLD_RIM), (disc(8, 8, 6.6), GOLD), (yen, BROWN)]


def copy_url_icon():
    # Two interlocked chain links.
    first = capsule_ring(4.0, 12.0, 7.0, 9.0, 2.7, 1.7)
    second = capsule_ring(9.0, 7.0, 12.0, 4.0, 2.7, 1.7)
    return [(first, DARK_BLUE), (second, BLUE)]


def sheet(x0, y0, x1, y1, fill):
    fold = 3.0
    outline = polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)])
    inner = polygon([(x0 + 1, y0 + 1), (x1 - fold - 0.4, y0 + 1), (x1 - 1, y0 + fold + 0.4),
                     (x1 - 1, y1 - 1), (x0 + 1, y1 - 1)])
    corner = polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)])
    return [(outline, PAPER_EDGE), (inner, fill), (corner, PAPER_EDGE)]


def plain_sheet(x0, y0, x1, y1):
    return [(rect(x0, y0, x1, y1), PAPER_EDGE), (rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1), PAPER_BACK)]


def lines_on(x0, y0, x1, count):
    return [(rect(x0, y0 + 2.2 * i, x1, y0 + 2.2 * i + 0.9), (150, 150, 150, 255))
            for i in range(count)]


def out_arrow():
    # A green arrow leaving the sheet at the bottom right.
    halo = union(line(8.6, 11.6, 13.2, 11.6, 4.2),
                 polygon([(11.0, 7.0), (16.0, 11.6), (11.0, 16.0)]))
    shaft = line(8.8, 11.6, 12.6, 11.6, 2.2)
    head = polygon([(11.6, 8.4), (15.2, 11.6), (11.6, 14.8)])
    return [(halo, WHITE), (union(shaft, head), GREEN)]


def export_item_icon():
    return sheet(2.0, 1.0, 12.0, 15.0, WHITE) + lines_on(4.0, 5.0, 9.0, 3) + out_arrow()


def export_all_icon():
    layers = plain_sheet(6.0, 0.5, 15.0, 10.5)
    layers += plain_sheet(4.0, 2.5, 13.0, 12.5)
    layers += sheet(1.5, 4.5, 10.5, 15.5, WHITE)
    layers += lines_on(3.5, 8.5, 7.5, 2)
    return layers + out_arrow()


def next_page_icon():
    # A blue disc with a white arrow to the right.
    arrow = union(line(4.0, 8.0, 9.5, 8.0, 2.2), polygon([(8.0, 4.0), (12.6, 8.0), (8.0, 12.0)]))
    return [(disc(8, 8, 7.8), DARK_BLUE), (disc(8, 8, 6.9), BLUE), (arrow, WHITE)]


ICONS = {
    "price.png": price_icon,
    "copy_url.png": copy_url_icon,
    "export_item.png": export_item_icon,
    "export_all.png": export_all_icon,
    "next_page.png": next_page_icon,
}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "icons")
    out = sys.argv[1] if len(sys.argv) > 1 else root
    os.makedirs(out, exist_ok=True)
    for name, draw in ICONS.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(png(render(draw())))


if __name__ == "__main__":
    main()
