#!/usr/bin/env python3
"""Draws the program's icon at 16 x 16 and 32 x 32 pixels in the 16 colours of the classic palette:
a computer beside a software box. lettrino.svg is the same picture as vectors. Run it here to
remake lettrino-16.png and lettrino-32.png."""
import struct
import zlib

PALETTE = {
    '.': None,  # transparent
    'k': (0, 0, 0), 'm': (128, 0, 0), 'g': (0, 128, 0), 'o': (128, 128, 0),
    'n': (0, 0, 128), 'p': (128, 0, 128), 't': (0, 128, 128), 's': (192, 192, 192),
    'd': (128, 128, 128), 'r': (255, 0, 0), 'l': (0, 255, 0), 'y': (255, 255, 0),
    'b': (0, 0, 255), 'f': (255, 0, 255), 'a': (0, 255, 255), 'w': (255, 255, 255),
}


class Canvas:
    def __init__(self, size):
        self.size = size
        self.px = [['.'] * size for _ in range(size)]

    def put(self, x, y, c):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, fill, outline=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                self.put(x, y, outline if (edge and outline) else fill)

    def polygon(self, points, fill):
        # Pixels whose centres lie inside the polygon.
        for y in range(self.size):
            for x in range(self.size):
                cx, cy = x + 0.5, y + 0.5
                inside = False
                for i in range(len(points)):
                    (ax, ay), (bx, by) = points[i], points[(i + 1) % len(points)]
                    if (ay > cy) != (by > cy) and cx < ax + (cy - ay) * (bx - ax) / (by - ay):
                        inside = not inside
                if inside:
                    self.put(x, y, fill)

    def line(self, x0, y0, x1, y1, c):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), c)

    def disc(self, cx, cy, r, fill):
        for y in range(self.size):
            for x in range(self.size):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, fill)

    def png(self, path):
        rows = b''
        for row in self.px:
            rows += b'\0'
            for c in row:
                rgb = PALETTE[c]
                rows += bytes(rgb + (255,)) if rgb else b'\0\0\0\0'
        def chunk(kind, data):
            return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
        header = struct.pack('>IIBBBBB', self.size, self.size, 8, 6, 0, 0, 0)
        with open(path, 'wb') as f:
            f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))


def icon32():
    c = Canvas(32)
    # Computer: monitor with a blue screen, on a stand.
    c.rect(1, 3, 20, 19, 's', 'k')
    c.line(2, 4, 19, 4, 'w')
    c.line(2, 4, 2, 18, 'w')
    c.rect(4, 6, 17, 16, 'n', 'k')
    c.rect(5, 7, 16, 15, 'b')
    c.line(6, 8, 11, 8, 'a')
    c.line(6, 9, 9, 9, 'a')
    c.rect(8, 20, 13, 21, 'd', 'k')
    c.rect(3, 22, 18, 24, 's', 'k')
    c.line(4, 23, 17, 23, 'd')
    # Software box, standing in front of the computer's right side: top, side and front faces.
    c.polygon([(17, 12), (21, 8), (31, 8), (27, 12)], 'y')
    c.polygon([(27, 12), (31, 8), (31, 26), (27, 30)], 'o')
    c.rect(17, 12, 27, 30, 'y')
    c.line(17, 12, 21, 8, 'k'); c.line(21, 8, 31, 8, 'k'); c.line(31, 8, 31, 26, 'k')
    c.line(31, 26, 27, 30, 'k'); c.line(27, 12, 31, 8, 'k')
    c.rect(17, 12, 27, 30, None, 'k')
    for y in range(13, 30):
        for x in range(18, 27):
            c.put(x, y, 'y')
    # The box's label: a red band with a disc on it.
    c.rect(18, 16, 26, 25, 'r')
    c.disc(22.5, 20.5, 3.6, 'w')
    c.disc(22.5, 20.5, 2.2, 's')
    c.disc(22.5, 20.5, 0.9, 'r')
    return c


def icon16():
    c = Canvas(16)
    # Computer.
    c.rect(0, 1, 10, 9, 's', 'k')
    c.line(1, 2, 9, 2, 'w')
    c.line(1, 2, 1, 8, 'w')
    c.rect(2, 3, 8, 7, 'b', 'k')
    c.put(3, 4, 'a'); c.put(4, 4, 'a'); c.put(3, 5, 'a')
    c.rect(4, 10, 6, 10, 'd')
    c.rect(1, 11, 9, 13, 's', 'k')
    # Software box: a black silhouette, then its faces one pixel in.
    for y in range(5, 16):
        left = 8 if y >= 7 else 8 + (7 - y)
        right = 15 if y <= 13 else 15 - (y - 13)
        for x in range(left, right + 1):
            c.put(x, y, 'k')
    for x in range(10, 14):
        c.put(x, 6, 'y')
    for y in range(7, 14):
        c.put(14, y, 'o')
    c.rect(9, 8, 12, 14, 'y')
    c.rect(9, 10, 12, 12, 'r')
    c.put(10, 11, 'w'); c.put(11, 11, 'w'); c.put(10, 10, 's'); c.put(11, 12, 's')
    return c


if __name__ == '__main__':
    icon32().png('lettrino-32.png')
    icon16().png('lettrino-16.png')
