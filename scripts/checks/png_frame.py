"""Reads the PNG frames the game saves: their size and how varied their data is."""
import struct
import zlib


def decode(path):
    """(width, height, the inflated image data) of the PNG at `path`."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    width, height = struct.unpack(">II", data[16:24])
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    return width, height, zlib.decompress(idat)


def size_and_variety(path):
    """(width, height, distinct colour samples): a blank frame has only a few."""
    width, height, pixels = decode(path)
    distinct = len(set(pixels[i:i + 3] for i in range(1, len(pixels) - 3, 997)))
    return width, height, distinct
