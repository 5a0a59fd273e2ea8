#!/usr/bin/env python3
"""Writes the particle textures as small uncompressed DDS files (32-bit BGRA, no mipmaps).

Run from the repository root: python3 tools/make_particle_textures.py
Every image is drawn here from simple formulas, so the output is the same on every run.
"""
import math
import random
import struct
from pathlib import Path

SIZE = 64
OUT = Path(__file__).resolve().parent.parent / "Game" / "Assets" / "Textures"


def dds_header(width, height):
    pixel_format = struct.pack("<II4sIIIII", 32, 0x41, b"\0\0\0\0", 32,
                               0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    flags = 0x1 | 0x2 | 0x4 | 0x8 | 0x1000  # caps, height, width, pitch, pixel format
    header = struct.pack("<IIIIIII", 124, flags, height, width, width * 4, 0, 0)
    header += b"\0" * 44 + pixel_format + struct.pack("<IIIII", 0x1000, 0, 0, 0, 0)
    return b"DDS " + header


def write(name, shade):
    data = bytearray()
    for y in range(SIZE):
        for x in range(SIZE):
            u = (x + 0.5) / SIZE * 2 - 1
            v = (y + 0.5) / SIZE * 2 - 1
            r, g, b, a = (min(255, max(0, int(c * 255 + 0.5))) for c in shade(u, v))
            data += bytes((b, g, r, a))
    (OUT / name).write_bytes(dds_header(SIZE, SIZE) + bytes(data))


def falloff(u, v, power=2.0):
    return max(0.0, 1.0 - math.hypot(u, v)) ** power


def blob(r, g, b, power=2.0, core=0.0):
    def shade(u, v):
        a = falloff(u, v, power)
        white = core * falloff(u, v, 6.0)
        return (min(1, r + white), min(1, g + white), min(1, b + white), a)
    return shade


def spark(u, v):
    d = math.hypot(u, v)
    rays = max(0.0, 1 - abs(u) * 8) * max(0.0, 1 - abs(v)) + max(0.0, 1 - abs(v) * 8) * max(0.0, 1 - abs(u))
    a = min(1.0, falloff(u, v, 4.0) + 0.6 * rays * max(0.0, 1 - d))
    return (1.0, 0.9, 0.6, a)


NOISE = random.Random(1234)
CELLS = [[NOISE.random() for _ in range(9)] for _ in range(9)]


def smooth_noise(u, v):
    x, y = (u + 1) * 4, (v + 1) * 4
    i, j = int(x), int(y)
    fx, fy = x - i, y - j
    top = CELLS[j][i] * (1 - fx) + CELLS[j][i + 1] * fx
    bottom = CELLS[j + 1][i] * (1 - fx) + CELLS[j + 1][i + 1] * fx
    return top * (1 - fy) + bottom * fy


def smoke(u, v):
    a = falloff(u, v, 1.5) * (0.55 + 0.45 * smooth_noise(u, v))
    return (0.6, 0.6, 0.62, a)


def wind(u, v):
    streak = max(0.0, 1 - abs(v) * 3) * max(0.0, 1 - abs(u)) ** 0.5
    return (0.85, 0.9, 1.0, 0.7 * streak)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    write("FireParticle.dds", blob(1.0, 0.45, 0.1, 1.5, core=0.6))
    write("SmokeParticle.dds", smoke)
    write("SparkParticle.dds", spark)
    write("WaterParticle.dds", blob(0.45, 0.7, 1.0, 2.0, core=0.4))
    write("BlueLightParticle.dds", blob(0.3, 0.6, 1.0, 2.5, core=0.8))
    write("BlueFireParticles.dds", blob(0.2, 0.5, 1.0, 1.5, core=0.5))
    write("WindyParticles.dds", wind)


if __name__ == "__main__":
    main()
