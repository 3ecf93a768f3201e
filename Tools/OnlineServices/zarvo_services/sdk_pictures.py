"""Small PNG pictures the SDK's services serve: avatars, game icons, banners and category icons,
drawn here (a coloured square with a lighter disc and a darker band) so that nothing is fetched
from elsewhere."""

import struct
import zlib

MAX_SIDE = 512


def colour(text):
    """(r, g, b) of "#rrggbb"; grey for anything else."""
    if isinstance(text, str) and len(text) == 7 and text[0] == "#":
        try:
            return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))
        except ValueError:
            pass
    return (128, 128, 128)


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def badge(width, height, rgb):
    """An RGB PNG: the colour, a lighter disc in the middle and a darker band at the foot."""
    width, height = max(1, min(width, MAX_SIDE)), max(1, min(height, MAX_SIDE))
    light = tuple(min(255, c + (255 - c) // 2) for c in rgb)
    dark = tuple(c // 2 for c in rgb)
    cx, cy, radius = width / 2, height * 0.45, min(width, height) * 0.3
    rows = []
    for y in range(height):
        row = bytearray(b"\0")
        for x in range(width):
            if y >= height * 0.85:
                pixel = dark
            elif (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2:
                pixel = light
            else:
                pixel = rgb
            row += bytes(pixel)
        rows.append(bytes(row))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
            _chunk(b"IEND", b""))
