#!/usr/bin/env python3
"""Writes the stand-in's home-banner pictures: two still PNGs and a four-frame GIF, 640 x 100 each.

Run from the repository root: python3 standins/tools/banner_pictures.py
"""
import math
import struct
import zlib

W, H = 640, 100
OUT = "assets/standin/files/img/"


def banner(base, accent, phase):
    """RGB rows of a banner: a rounded card in `base` with a row of `accent` coins, shifted by `phase`."""
    rows = []
    for y in range(H):
        row = []
        for x in range(W):
            r = 18
            cx = min(max(x, r), W - 1 - r)
            cy = min(max(y, r), H - 1 - r)
            inside = (x - cx) ** 2 + (y - cy) ** 2 <= r * r
            if not inside:
                row.append((255, 255, 255))
                continue
            shade = 0.85 + 0.15 * (1 - y / H)
            c = tuple(int(v * shade) for v in base)
            for i in range(6):
                ox = 70 + i * 100 + int(12 * math.sin(phase + i))
                oy = 50 + int(10 * math.cos(phase * 2 + i))
                d = (x - ox) ** 2 + (y - oy) ** 2
                if d <= 26 * 26:
                    c = accent if d > 16 * 16 else tuple(min(255, v + 60) for v in accent)
            row.append(c)
        rows.append(row)
    return rows


def write_png(path, rows):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


def lzw(indices, min_size=8):
    clear, end = 1 << min_size, (1 << min_size) + 1
    table = {bytes([i]): i for i in range(clear)}
    size, nxt, out, bits, nbits = min_size + 1, end + 1, bytearray(), 0, 0

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    emit(clear)
    w = b""
    for i in indices:
        wc = w + bytes([i])
        if wc in table:
            w = wc
            continue
        emit(table[w])
        if nxt < 4096:
            table[wc] = nxt
            nxt += 1
            if nxt > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {bytes([j]): j for j in range(clear)}
            size, nxt = min_size + 1, end + 1
        w = bytes([i])
    if w:
        emit(table[w])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def write_gif(path, frames, delay_cs):
    palette, index = [], {}
    frame_indices = []
    for rows in frames:
        ids = []
        for row in rows:
            for px in row:
                q = tuple(v & 0xF0 for v in px)  # 16 levels a channel keeps the palette under 256
                if q not in index:
                    index[q] = len(palette)
                    palette.append(q)
                ids.append(index[q])
        frame_indices.append(ids)
    assert len(palette) <= 256, len(palette)
    palette += [(0, 0, 0)] * (256 - len(palette))
    gif = b"GIF89a" + struct.pack("<HHBBB", W, H, 0xF7, 0, 0) + bytes(v for c in palette for v in c)
    gif += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for ids in frame_indices:
        gif += b"\x21\xF9\x04\x04" + struct.pack("<H", delay_cs) + b"\x00\x00"
        gif += b"\x2C" + struct.pack("<HHHHB", 0, 0, W, H, 0) + b"\x08"
        data = lzw(ids)
        for i in range(0, len(data), 255):
            block = data[i:i + 255]
            gif += bytes([len(block)]) + block
        gif += b"\x00"
    gif += b"\x3B"
    open(path, "wb").write(gif)


write_png(OUT + "home-banner-1.png", banner((46, 120, 220), (250, 200, 40), 0))
write_png(OUT + "home-banner-2.png", banner((40, 160, 90), (250, 120, 60), 1))
write_gif(OUT + "home-banner.gif", [banner((200, 60, 120), (250, 210, 60), p * 0.8) for p in range(4)], 25)
