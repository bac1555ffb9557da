#!/usr/bin/env python3
"""Draws the Banner Designer's stock pictures: one 750 x 200 JPEG per catalogue
name, a soft two-colour gradient with a few bands, coloured from the name so
that every picture looks different. Needs cjpeg (libjpeg-turbo-progs).

    python3 tools/banners/make_banner_pictures.py [out-folder]
"""
import colorsys
import hashlib
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CATALOGUE = os.path.join(ROOT, "resources", "catalogues", "bannerpictures.txt")
WIDTH, HEIGHT = 750, 200


def colours(name):
    digest = hashlib.sha1(name.encode()).digest()
    hue = digest[0] / 255.0
    first = colorsys.hsv_to_rgb(hue, 0.55 + digest[1] / 600.0, 0.85)
    second = colorsys.hsv_to_rgb((hue + 0.12 + digest[2] / 1200.0) % 1.0, 0.8, 0.35)
    return first, second, 3 + digest[3] % 5, digest[4] / 255.0 * math.pi


def picture(name):
    first, second, bands, phase = colours(name)
    rows = []
    for y in range(HEIGHT):
        row = bytearray()
        for x in range(WIDTH):
            t = x / (WIDTH - 1)
            wave = 0.5 + 0.5 * math.sin(bands * math.pi * (t + y / HEIGHT * 0.3) + phase)
            mix = 0.65 * t + 0.35 * wave
            row += bytes(int(255 * (a * (1 - mix) + b * mix)) for a, b in zip(first, second))
        rows.append(bytes(row))
    return b"P6\n%d %d\n255\n" % (WIDTH, HEIGHT) + b"".join(rows)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "resources", "program", "banners")
    os.makedirs(out, exist_ok=True)
    with open(CATALOGUE, encoding="ascii") as f:
        names = [line.strip() for line in f if line.strip() and line.strip() != "No Banner"]
    for name in names:
        jpeg = subprocess.run(["cjpeg", "-quality", "70", "-optimize"], input=picture(name),
                              stdout=subprocess.PIPE, check=True).stdout
        with open(os.path.join(out, name), "wb") as f:
            f.write(jpeg)
    print("%d pictures in %s" % (len(names), out))


if __name__ == "__main__":
    main()
