#!/usr/bin/env python3
"""Draws Tandrel's 16-colour icons into resources/tandrel/ (run again after changing a picture)."""
import os
import struct

# The standard 16-colour palette: index -> (r, g, b).
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
           (255, 0, 255), (0, 255, 255), (255, 255, 255)]
K, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER, GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(16)
T = None  # transparent


class Image:
    def __init__(self, size):
        self.size = size
        self.px = [[T] * size for _ in range(size)]

    def set(self, x, y, c):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, fill, outline=K):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                self.set(x, y, outline if edge and outline is not None else fill)

    def hline(self, x0, x1, y, c):
        for x in range(x0, x1 + 1):
            self.set(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(y0, y1 + 1):
            self.set(x, y, c)


def device_box(img, left, right):
    """A grey device box with two connectors on each side, 16 x 16."""
    img.rect(4, 2, 11, 13, SILVER)
    img.hline(5, 10, 3, WHITE)
    img.vline(5, 3, 12, WHITE)
    img.hline(6, 9, 11, GREY)
    for y in (5, 10):
        img.hline(1, 3, y, left)
        img.hline(1, 3, y + 1, left)
        img.hline(12, 14, y, right)
        img.hline(12, 14, y + 1, right)


def node_icon(left, right, body=SILVER):
    img = Image(16)
    device_box(img, left, right)
    if body != SILVER:
        img.rect(4, 2, 11, 13, body)
        img.hline(5, 10, 3, LIME)
    return img


def stair_icon(colour):
    img = Image(16)
    # Tree line down the left, ticks to each bar.
    for y in range(4, 14, 2):
        img.set(2, y, GREY)
    for y, x0, x1 in ((1, 1, 8), (6, 4, 11), (11, 7, 14)):
        img.rect(x0, y, x1, y + 3, colour)
    for x in range(2, 7, 2):
        img.set(x, 13, GREY)
    img.set(3, 8, GREY)
    img.set(5, 13, GREY)
    return img


# 3 x 5 letters for the program icon.
LETTERS = {
    'm': ["     ", "xx x ", "x x x", "x x x", "x x x"],
    's': ["   ", " xx", "x  ", " x ", "  x", "xx "],
    '/': ["    x", "   x ", "  x  ", " x   ", "x    "],
}


def letter(img, ch, x0, y0, c, scale=1):
    for dy, row in enumerate(LETTERS[ch]):
        for dx, v in enumerate(row):
            if v == 'x':
                for sy in range(scale):
                    for sx in range(scale):
                        img.set(x0 + dx * scale + sx, y0 + dy * scale + sy, c)


def program_icon(size):
    img = Image(size)
    if size == 32:
        img.rect(1, 2, 11, 12, SILVER)
        img.rect(20, 2, 30, 12, SILVER)
        img.hline(2, 10, 3, WHITE)
        img.hline(21, 29, 3, WHITE)
        for y in (5, 6):
            img.hline(12, 19, y, BLUE)
        for y in (9, 10):
            img.hline(12, 19, y, RED)
        letter(img, 'm', 2, 17, NAVY, 2)
        letter(img, '/', 12, 17, K, 2)
        letter(img, 's', 23, 16, MAROON, 2)
    else:
        img.rect(0, 1, 5, 6, SILVER)
        img.rect(10, 1, 15, 6, SILVER)
        img.hline(6, 9, 3, BLUE)
        img.hline(6, 9, 5, RED)
        letter(img, 'm', 0, 9, NAVY)
        letter(img, '/', 5, 9, K)
        letter(img, 's', 12, 8, MAROON)
    return img


def dib(img):
    """BITMAPINFOHEADER, palette, 4-bit XOR image and 1-bit AND mask, bottom-up."""
    n = img.size
    header = struct.pack('<IiiHHIIiiII', 40, n, n * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b''.join(struct.pack('BBBB', b, g, r, 0) for r, g, b in PALETTE)
    xor_row = ((n * 4 + 31) // 32) * 4
    and_row = ((n + 31) // 32) * 4
    xor = b''
    mask = b''
    for y in reversed(range(n)):
        row = bytearray(xor_row)
        bits = bytearray(and_row)
        for x in range(n):
            c = img.px[y][x]
            if c is None:
                bits[x // 8] |= 0x80 >> (x % 8)
                c = 0
            row[x // 2] |= c << (4 if x % 2 == 0 else 0)
        xor += bytes(row)
        mask += bytes(bits)
    return header + palette + xor + mask


def write_ico(path, images):
    data = [dib(i) for i in images]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for img, d in zip(images, data):
        out += struct.pack('<BBBBHHII', img.size % 256, img.size % 256, 16, 0, 1, 4, len(d), offset)
        offset += len(d)
    with open(path, 'wb') as f:
        f.write(out + b''.join(data))


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources', 'tandrel')
    os.makedirs(folder, exist_ok=True)
    empty = Image(32)
    icons = {
        'Tandrel.ico': [program_icon(32), program_icon(16)],
        'Master.ico': [empty, node_icon(LIME, LIME)],
        'Node.ico': [empty, node_icon(RED, RED)],
        'Subsystem.ico': [empty, stair_icon(YELLOW)],
        'SubsystemSel.ico': [empty, stair_icon(LIME)],
        'NodeSel.ico': [empty, node_icon(RED, BLUE, GREEN)],
    }
    for name, images in icons.items():
        write_ico(os.path.join(folder, name), images)


if __name__ == '__main__':
    main()
