#!/usr/bin/python3
# Makes the PNG corpus that the PNG reader's tests read: every colour type at every bit depth it
# allows (1 to 16), plain and Adam7-interlaced, with and without transparency (tRNS), with gamma and
# colour chunks (gAMA, cHRM, sRGB, iCCP, and a gAMA after the image data), rows with every filter
# type, and damaged files that must be refused. pypng encodes the good files; for each one the
# 8-bit RGBA pixels the reader must give are written beside it (<name>.rgba, rows from the top, no
# padding) and its size in good.txt. Those pixels follow the reader's rule: stored samples, gamma
# and colour chunks ignored; 16-bit samples keep their high byte; 1, 2 and 4-bit grey scaled to
# 0..255; a tRNS key (compared at the file's own depth) or palette alpha gives the alpha, else 255.
# Every file is then decoded by a second, independent decoder (PIL) and its pixels must agree with
# the expected ones, or the script stops. Needs python3-png and python3-pil; every run writes the
# same bytes.
#   /usr/bin/python3 Platform/tests/png_corpus.py Platform/tests/pngcorpus
import io
import os
import random
import struct
import sys
import zlib

import png
from PIL import Image

SIGNATURE = b"\x89PNG\r\n\x1a\n"
# Odd sizes, so that the interlace passes end in part blocks; the small ones leave passes empty.
WIDTH, HEIGHT = 11, 9


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def chunks_of(data):
    at, out = 8, []
    while at < len(data):
        (length,) = struct.unpack(">I", data[at : at + 4])
        out.append((data[at + 4 : at + 8], data[at + 8 : at + 8 + length]))
        at += 12 + length
    return out


def join(chunk_list):
    return SIGNATURE + b"".join(chunk(kind, data) for kind, data in chunk_list)


def insert_after(data, after, extra):
    """The file with the chunks extra put after the first chunk named after."""
    out = []
    for kind, body in chunks_of(data):
        out.append((kind, body))
        if kind == after:
            out.extend(extra)
            after = None
    return join(out)


def insert_before(data, before, extra):
    out = []
    for kind, body in chunks_of(data):
        if kind == before:
            out.extend(extra)
            before = None
        out.append((kind, body))
    return join(out)


# A header-only ICC profile (no tags) of the given colour space: the reader must not care.
def icc_profile(space):
    header = bytearray(128)
    struct.pack_into(">I", header, 0, 128 + 4)
    header[8:12] = b"\x04\x30\x00\x00"
    header[12:16] = b"mntr"
    header[16:20] = space
    header[20:24] = b"XYZ "
    header[36:40] = b"acsp"
    struct.pack_into(">iii", header, 68, 63190, 65536, 54061)
    return bytes(header) + struct.pack(">I", 0)


def expand(v, depth):
    """A grey sample of the given depth as the reader gives it in 8 bits."""
    if depth == 16:
        return v >> 8
    return v * 255 // ((1 << depth) - 1)


class Case:
    def __init__(self, name, kind, depth, interlace=False, key=False, width=WIDTH, height=HEIGHT):
        self.name, self.kind, self.depth, self.interlace = name, kind, depth, interlace
        self.key, self.width, self.height = key, width, height
        self.extra_before, self.extra_after, self.gamma = [], [], None


def make_samples(case, rng):
    """Rows of raw samples, the palette (RGBA entries first) and the tRNS key, if any."""
    top = (1 << case.depth) - 1
    planes = {"grey": 1, "grey-alpha": 2, "rgb": 3, "rgba": 4, "palette": 1}[case.kind]
    palette = None
    if case.kind == "palette":
        entries = min(top + 1, {1: 2, 2: 4, 4: 11, 8: 200}[case.depth])
        palette = [tuple(rng.randrange(256) for _ in range(3)) for _ in range(entries)]
        if case.key:
            # Alpha for the first half of the entries only: the rest stay opaque.
            palette = [p + (rng.randrange(256),) for p in palette[: (entries + 1) // 2]] + palette[
                (entries + 1) // 2 :
            ]
        top = entries - 1
    rows = [[rng.randint(0, top) for _ in range(case.width * planes)] for _ in range(case.height)]
    key = None
    if case.key and case.kind in ("grey", "rgb"):
        key = tuple(rows[0][:planes])
        # The key again, and its near misses: the same high byte (16-bit) or one sample off.
        for y in range(1, case.height, 2):
            rows[y][planes : 2 * planes] = key
            miss = list(key)
            miss[-1] ^= 1
            rows[y][2 * planes : 3 * planes] = miss
    return rows, palette, key


def expected_rgba(case, rows, palette, key):
    out = bytearray()
    planes = {"grey": 1, "grey-alpha": 2, "rgb": 3, "rgba": 4, "palette": 1}[case.kind]
    for row in rows:
        for x in range(case.width):
            s = row[x * planes : (x + 1) * planes]
            if case.kind == "palette":
                entry = palette[s[0]]
                out += bytes(entry[:3]) + bytes([entry[3] if len(entry) == 4 else 255])
                continue
            alpha = 255
            if planes in (2, 4):
                alpha = expand(s[-1], case.depth)
                s = s[:-1]
            elif key is not None and tuple(s) == key:
                alpha = 0
            colour = [expand(v, case.depth) for v in s]
            if len(colour) == 1:
                colour *= 3
            out += bytes(colour) + bytes([alpha])
    return bytes(out)


def encode(case, rows, palette, key):
    writer = png.Writer(
        case.width,
        case.height,
        greyscale=case.kind in ("grey", "grey-alpha"),
        alpha=case.kind in ("grey-alpha", "rgba"),
        bitdepth=case.depth,
        palette=palette,
        transparent=(key[0] if len(key) == 1 else key) if key else None,
        gamma=case.gamma,
        interlace=case.interlace,
        compression=9,
    )
    buffer = io.BytesIO()
    writer.write(buffer, rows)
    data = buffer.getvalue()
    if case.extra_before:
        data = insert_after(data, b"IHDR", case.extra_before)
    if case.extra_after:
        data = insert_before(data, b"IEND", case.extra_after)
    return data


def pil_rgba(data, case):
    """The pixels PIL decodes, brought to the reader's rule from what PIL gives for each mode."""
    image = Image.open(io.BytesIO(data))
    image.load()
    assert image.size == (case.width, case.height), case.name
    info_key = image.info.get("transparency")
    out = bytearray()
    mode = image.mode
    pixels = list(image.getdata())
    if mode == "P":
        flat = image.getpalette()
        alphas = info_key if isinstance(info_key, bytes) else b""
        for i in pixels:
            out += bytes(flat[3 * i : 3 * i + 3]) + bytes([alphas[i] if i < len(alphas) else 255])
        return bytes(out)
    for p in pixels:
        if mode in ("1", "L"):
            # PIL scales 1, 2 and 4-bit grey to 0..255 as the reader does; the key is raw.
            top = (1 << case.depth) - 1
            raw = (p * top + 127) // 255
            alpha = 0 if info_key is not None and raw == info_key else 255
            out += bytes([p, p, p, alpha])
        elif mode in ("I", "I;16", "I;16B"):
            alpha = 0 if info_key is not None and p == info_key else 255
            out += bytes([p >> 8] * 3 + [alpha])
        elif mode == "LA":
            out += bytes([p[0]] * 3 + [p[1]])
        elif mode == "RGB":
            # PIL gives 16-bit colour as its high bytes, against which a 16-bit key cannot be
            # matched: check_with_pil compares only the colour of such a file.
            alpha = 0 if case.depth == 8 and info_key is not None and p == info_key else 255
            out += bytes(p) + bytes([alpha])
        elif mode == "RGBA":
            out += bytes(p)
        else:
            raise SystemExit("%s: PIL mode %s" % (case.name, mode))
    return bytes(out)


def check_with_pil(case, data, expected):
    decoded = pil_rgba(data, case)
    if case.kind == "rgb" and case.depth == 16 and case.key:
        # The alpha of a 16-bit key comes from the samples written, matched at full depth.
        colour = lambda b: bytes(v for i, v in enumerate(b) if i % 4 != 3)
        decoded, expected = colour(decoded), colour(expected)
    assert decoded == expected, "%s: PIL decodes other pixels" % case.name


def good_cases():
    kinds = [("grey", d) for d in (1, 2, 4, 8, 16)]
    kinds += [("rgb", 8), ("rgb", 16), ("palette", 1), ("palette", 2), ("palette", 4), ("palette", 8)]
    kinds += [("grey-alpha", 8), ("grey-alpha", 16), ("rgba", 8), ("rgba", 16)]
    cases = []
    for kind, depth in kinds:
        for interlace in (False, True):
            suffix = "-i" if interlace else ""
            cases.append(Case("%s%d%s" % (kind, depth, suffix), kind, depth, interlace))
            if kind in ("grey", "rgb", "palette"):
                cases.append(Case("%s%d%s-trns" % (kind, depth, suffix), kind, depth, interlace, True))
    # Tiny interlaced images, most of whose passes are empty.
    for kind, depth in (("rgba", 16), ("grey", 2), ("rgb", 16)):
        for w, h in ((1, 1), (5, 3)):
            cases.append(Case("%s%d-i-%dx%d" % (kind, depth, w, h), kind, depth, True, width=w, height=h))
    # Gamma and colour chunks, which the reader ignores: samples come out as stored.
    c = Case("grey16-gamma1", "grey", 16)
    c.gamma = 1.0
    cases.append(c)
    c = Case("rgba16-i-gamma1", "rgba", 16, True)
    c.gamma = 1.0
    cases.append(c)
    c = Case("rgb8-gamma1-chrm", "rgb", 8)
    c.gamma = 1.0
    chrm = struct.pack(">8I", 31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000)
    c.extra_before = [(b"cHRM", chrm)]
    cases.append(c)
    c = Case("grey-alpha8-gamma22", "grey-alpha", 8)
    c.gamma = 2.2
    cases.append(c)
    c = Case("palette4-trns-srgb", "palette", 4, key=True)
    c.extra_before = [(b"sRGB", b"\x00")]
    cases.append(c)
    c = Case("rgb16-i-iccp", "rgb", 16, True)
    c.extra_before = [(b"iCCP", b"profile\x00\x00" + zlib.compress(icc_profile(b"RGB "), 9))]
    cases.append(c)
    c = Case("grey8-iccp", "grey", 8)
    c.extra_before = [(b"iCCP", b"grey\x00\x00" + zlib.compress(icc_profile(b"GRAY"), 9))]
    cases.append(c)
    # gAMA after the image data: out of place, ignored as every gamma chunk is.
    c = Case("rgba8-late-gamma", "rgba", 8)
    c.extra_after = [(b"gAMA", struct.pack(">I", 100000))]
    cases.append(c)
    return cases


def filtered_rgb(rng):
    """An RGB image whose rows use each of the five filter types, filtered here by hand."""
    width, height = 7, 10
    rows = [bytes(rng.randrange(256) for _ in range(width * 3)) for _ in range(height)]
    raw, previous = bytearray(), bytes(width * 3)
    for y, row in enumerate(rows):
        kind = y % 5
        out = bytearray()
        for i, v in enumerate(row):
            a = row[i - 3] if i >= 3 else 0
            b = previous[i]
            c = previous[i - 3] if i >= 3 else 0
            if kind == 0:
                p = 0
            elif kind == 1:
                p = a
            elif kind == 2:
                p = b
            elif kind == 3:
                p = (a + b) // 2
            else:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                p = a if pa <= pb and pa <= pc else b if pb <= pc else c
            out.append((v - p) & 255)
        raw += bytes([kind]) + out
        previous = row
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    data = join([(b"IHDR", ihdr), (b"IDAT", zlib.compress(bytes(raw), 9)), (b"IEND", b"")])
    expected = b"".join(bytes(row[i : i + 3]) + b"\xff" for row in rows for i in range(0, len(row), 3))
    return data, expected, width, height


def damaged(good_rgb8, good_palette):
    """Files the reader must refuse, each with what is wrong in it."""
    out = {}
    ihdr = lambda w, h, depth, kind: struct.pack(">IIBBBBB", w, h, depth, kind, 0, 0, 0)
    one_row = zlib.compress(b"\x00" + bytes(4 * 4))
    out["not-png"] = b"\x88" + good_rgb8[1:]
    out["cut-signature"] = good_rgb8[:5]
    out["cut-header"] = good_rgb8[:20]
    at = good_rgb8.index(b"IDAT")
    out["cut-data"] = good_rgb8[: at + 4 + 40]
    out["no-end"] = good_rgb8[: good_rgb8.index(b"IEND") - 4]
    broken = bytearray(good_rgb8)
    broken[8 + 8 + 13] ^= 0x01
    out["header-crc"] = bytes(broken)
    broken = bytearray(good_rgb8)
    broken[good_rgb8.index(b"IEND") - 5] ^= 0x01
    out["data-crc"] = bytes(broken)
    body = bytearray(dict(chunks_of(good_rgb8))[b"IDAT"])
    body[2:10] = b"\xff" * 8
    out["bad-deflate"] = join([(b"IHDR", ihdr(WIDTH, HEIGHT, 8, 2)), (b"IDAT", bytes(body)), (b"IEND", b"")])
    out["bad-filter"] = join(
        [(b"IHDR", ihdr(4, 1, 8, 6)), (b"IDAT", zlib.compress(b"\x05" + bytes(16))), (b"IEND", b"")]
    )
    out["bad-depth"] = join([(b"IHDR", ihdr(4, 1, 3, 0)), (b"IDAT", one_row), (b"IEND", b"")])
    out["palette16"] = join([(b"IHDR", ihdr(4, 1, 16, 3)), (b"IDAT", one_row), (b"IEND", b"")])
    out["zero-width"] = join([(b"IHDR", ihdr(0, 1, 8, 6)), (b"IDAT", one_row), (b"IEND", b"")])
    out["no-palette"] = b"".join(
        [SIGNATURE] + [chunk(k, d) for k, d in chunks_of(good_palette) if k not in (b"PLTE", b"tRNS")]
    )
    out["short-data"] = join([(b"IHDR", ihdr(4, 3, 8, 6)), (b"IDAT", one_row), (b"IEND", b"")])
    # A header claiming 100000 x 100000 pixels over a few bytes: refused before any allocation.
    out["huge"] = join([(b"IHDR", ihdr(100000, 100000, 8, 6)), (b"IDAT", one_row), (b"IEND", b"")])
    return out


def main():
    folder = sys.argv[1]
    os.makedirs(os.path.join(folder, "damaged"), exist_ok=True)
    rng = random.Random(198)
    listing = []
    files = {}
    for case in good_cases():
        rows, palette, key = make_samples(case, rng)
        data = encode(case, rows, palette, key)
        expected = expected_rgba(case, rows, palette, key)
        check_with_pil(case, data, expected)
        files[case.name] = data
        with open(os.path.join(folder, case.name + ".png"), "wb") as f:
            f.write(data)
        with open(os.path.join(folder, case.name + ".rgba"), "wb") as f:
            f.write(expected)
        listing.append("%s %d %d" % (case.name, case.width, case.height))
    data, expected, width, height = filtered_rgb(rng)
    decoded = Image.open(io.BytesIO(data)).convert("RGBA").tobytes()
    assert decoded == expected, "rgb8-filters: PIL decodes other pixels"
    with open(os.path.join(folder, "rgb8-filters.png"), "wb") as f:
        f.write(data)
    with open(os.path.join(folder, "rgb8-filters.rgba"), "wb") as f:
        f.write(expected)
    listing.append("rgb8-filters %d %d" % (width, height))
    with open(os.path.join(folder, "good.txt"), "w") as f:
        f.write("\n".join(listing) + "\n")
    for name, data in damaged(files["rgb8"], files["palette4"]).items():
        with open(os.path.join(folder, "damaged", name + ".png"), "wb") as f:
            f.write(data)


main()
