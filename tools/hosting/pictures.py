"""Real, small pictures for the stand-in's catalogues, drawn from their names.

Backgrounds are two-colour tiles of 64 x 64 (JPEG for ".jpg"/".JPG", GIF for
".gif"); floating-effect pictures are 24 x 24 GIFs with a transparent
surround. JPEGs are made by cjpeg (libjpeg-turbo-progs) and kept in a cache
folder, so that a start of the stand-in does not run it for every name again.
"""

import hashlib
import os
import struct
import subprocess
import tempfile
import zlib

TILE = 64
FLOAT = 24
CACHE = os.path.join(tempfile.gettempdir(), "tallowmere-standin-pictures-1")


def colours(name):
    c = zlib.crc32(name.encode())
    first = (c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF)
    second = tuple(255 - v // 2 for v in first)
    return first, second


def tile_pixels(name):
    """Index 0 or 1 per pixel: a chequer of 16-pixel squares."""
    return [((x // 16) + (y // 16)) % 2 for y in range(TILE) for x in range(TILE)]


def gif(width, height, pixels, palette, transparent=None):
    """An uncompressed-LZW GIF: 2-bit codes, a clear code after every two pixels."""
    palette = list(palette) + [(0, 0, 0)] * (4 - len(palette))
    header = b"GIF89a" + struct.pack("<HHBBB", width, height, 0x81, 0, 0) + b"".join(bytes(p) for p in palette)
    control = b""
    if transparent is not None:
        control = b"\x21\xf9\x04\x01\x00\x00" + bytes([transparent]) + b"\x00"
    descriptor = b"," + struct.pack("<HHHHB", 0, 0, width, height, 0)
    codes = []
    for i, p in enumerate(pixels):
        if i % 2 == 0:
            codes.append(4)  # clear: the code size stays at 3 bits
        codes.append(p)
    codes.append(5)  # end
    bits, nbits, data = 0, 0, bytearray()
    for code in codes:
        bits |= code << nbits
        nbits += 3
        while nbits >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        data.append(bits & 0xFF)
    blocks = b"".join(bytes([len(data[i:i + 255])]) + bytes(data[i:i + 255]) for i in range(0, len(data), 255))
    return header + control + descriptor + b"\x02" + blocks + b"\x00;"


def jpeg(name):
    key = hashlib.sha1(name.encode()).hexdigest()
    cached = os.path.join(CACHE, key + ".jpg")
    if os.path.exists(cached):
        with open(cached, "rb") as f:
            return f.read()
    first, second = colours(name)
    rgb = b"".join(bytes(first if p == 0 else second) for p in tile_pixels(name))
    ppm = b"P6\n%d %d\n255\n" % (TILE, TILE) + rgb
    data = subprocess.run(["cjpeg", "-quality", "85"], input=ppm, stdout=subprocess.PIPE, check=True).stdout
    os.makedirs(CACHE, exist_ok=True)
    temporary = cached + ".%d" % os.getpid()
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, cached)
    return data


def floating(name):
    first, second = colours(name)
    centre = (FLOAT - 1) / 2.0
    pixels = []
    for y in range(FLOAT):
        for x in range(FLOAT):
            d = ((x - centre) ** 2 + (y - centre) ** 2) ** 0.5
            pixels.append(0 if d > 11 else (2 if d > 7 else 1))
    return gif(FLOAT, FLOAT, pixels, [(255, 255, 255), first, second], transparent=0)


def catalogue_picture(name):
    """The bytes for a catalogue entry under WebRoot, or None for other names."""
    lower = name.lower()
    if name.startswith("Common/EFFECTS/") and lower.endswith(".gif"):
        return floating(name)
    if name.startswith("Common/BG/"):
        if lower.endswith(".gif"):
            first, second = colours(name)
            return gif(TILE, TILE, tile_pixels(name), [first, second])
        if lower.endswith((".jpg", ".jpeg")):
            return jpeg(name)
    return None
