#!/usr/bin/env python3
"""Draws the pointing-hand cursor of the clickable labels (HandCursor.cur, 32 x 32, two colours)."""
import os
import struct

# '#' black outline, '.' white fill, ' ' transparent; the hot spot is the finger tip.
ROWS = [
    "     ##",
    "    #..#",
    "    #..#",
    "    #..#",
    "    #..#",
    "    #..###",
    "    #..#..###",
    "    #..#..#..##",
    " ## #..#..#..#.#",
    "#..##........#..#",
    "#...#...........#",
    " #..............#",
    "  #.............#",
    "  #.............#",
    "   #............#",
    "   #...........#",
    "    #..........#",
    "    #.........#",
    "     #........#",
    "     #........#",
    "     ##########",
]
HOT_X, HOT_Y = 6, 0
SIZE = 32


def bits(predicate):
    """Rows of a 1-bit mask, bottom-up, each padded to 4 bytes."""
    out = b""
    for y in range(SIZE - 1, -1, -1):
        row = ROWS[y] if y < len(ROWS) else ""
        value = 0
        for x in range(SIZE):
            c = row[x] if x < len(row) else " "
            value = (value << 1) | (1 if predicate(c) else 0)
        out += struct.pack(">I", value)
    return out


def main():
    xor = bits(lambda c: c == ".")       # white where filled
    andmask = bits(lambda c: c == " ")   # screen shows through the transparent pixels
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, len(xor) + len(andmask), 0, 0, 2, 0)
    palette = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + palette + xor + andmask
    directory = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, HOT_X, HOT_Y, len(image), 22)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "HandCursor.cur")
    with open(path, "wb") as f:
        f.write(directory + image)


if __name__ == "__main__":
    main()
