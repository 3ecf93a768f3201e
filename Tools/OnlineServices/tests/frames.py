"""The game's captured frames, read for the program tests: 8-bit RGB or RGBA PNG files as the game
writes them, a part of one cut out, compared with a golden part within a tolerance, and written
as a golden (only when a test is asked to make one)."""

import os
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


class Image:
    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows  # rows of RGB bytes

    def crop(self, x, y, width, height):
        return Image(width, height, [row[3 * x:3 * (x + width)] for row in self.rows[y:y + height]])


def _unfilter(kind, line, previous, bpp):
    if kind == 0:
        return line
    out = bytearray(line)
    for i in range(len(out)):
        left = out[i - bpp] if i >= bpp else 0
        up = previous[i]
        corner = previous[i - bpp] if i >= bpp else 0
        if kind == 1:
            out[i] = (out[i] + left) & 0xFF
        elif kind == 2:
            out[i] = (out[i] + up) & 0xFF
        elif kind == 3:
            out[i] = (out[i] + (left + up) // 2) & 0xFF
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            out[i] = (out[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        else:
            raise ValueError(f"filter {kind}")
    return out


def read(path):
    with open(path, "rb") as png:
        data = png.read()
    if not data.startswith(SIGNATURE):
        raise ValueError(f"{path}: no PNG")
    position, compressed, header = 8, b"", None
    while position + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA, not interlaced")
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(compressed)
    stride = width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        line = _unfilter(raw[start], bytearray(raw[start + 1:start + 1 + stride]), previous, bpp)
        rows.append(bytes(line) if bpp == 3 else bytes(b for i, b in enumerate(line) if i % 4 != 3))
        previous = line
    return Image(width, height, rows)


def write(path, image):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\x00" + row for row in image.rows)
    with open(path, "wb") as png:
        png.write(SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", image.width, image.height, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def matches(image, golden, tolerance=24, share=0.99):
    """Whether the images have one size and at least that share of their channel values lie
    within the tolerance of the golden's."""
    if (image.width, image.height) != (golden.width, golden.height):
        return False
    close = total = 0
    for row, golden_row in zip(image.rows, golden.rows):
        for value, expected in zip(row, golden_row):
            total += 1
            close += abs(value - expected) <= tolerance
    return total > 0 and close >= share * total


def shows(path, region, golden):
    """Whether the captured frame's region (x, y, width, height) matches the golden part; with
    ZARVO_MAKE_GOLDEN=1 a missing golden is made from it first (to be looked at before it is
    kept)."""
    shown = read(path).crop(*region)
    if os.environ.get("ZARVO_MAKE_GOLDEN") == "1" and not os.path.exists(golden):
        os.makedirs(os.path.dirname(golden), exist_ok=True)
        write(golden, shown)
    return matches(shown, read(golden))
