#!/usr/bin/env python3
"""Decodes a PNG with nothing but zlib and struct and prints: width height colour_type bit_depth ok.
'ok' is 1 when every scanline inflates to exactly the size the header promises."""
import struct
import sys
import zlib


def main(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        print("not-a-png")
        return 1
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            print("bad-crc")
            return 1
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        pos += 12 + length
    width, height, depth, colour = header[0], header[1], header[2], header[3]
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    raw = zlib.decompress(idat)
    ok = len(raw) == height * (1 + width * channels * depth // 8)
    print(width, height, colour, depth, 1 if ok else 0)
    return 0


sys.exit(main(sys.argv[1]))
