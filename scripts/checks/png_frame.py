"""Reads the PNG frames the game saves: their size, how varied their data is, and their pixels."""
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


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def pixels(path):
    """(width, height, rows): each row a bytes object of width RGB triples, top row first.
    Reads the 8-bit RGB and RGBA PNGs the game saves (not interlaced); alpha is dropped."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", data[16:29])
    if depth != 8 or kind not in (2, 6) or interlace != 0:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing is read here")
    channels = 3 if kind == 2 else 4
    _, _, raw = decode(path)
    stride = width * channels
    previous = bytearray(stride)
    rows = []
    at = 0
    for _ in range(height):
        kind_of_filter = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        if kind_of_filter == 1:
            for x in range(channels, stride):
                line[x] = (line[x] + line[x - channels]) & 255
        elif kind_of_filter == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, previous))
        elif kind_of_filter == 3:
            for x in range(stride):
                left = line[x - channels] if x >= channels else 0
                line[x] = (line[x] + ((left + previous[x]) >> 1)) & 255
        elif kind_of_filter == 4:
            for x in range(stride):
                left = line[x - channels] if x >= channels else 0
                corner = previous[x - channels] if x >= channels else 0
                line[x] = (line[x] + _paeth(left, previous[x], corner)) & 255
        elif kind_of_filter != 0:
            raise ValueError(f"{path}: unknown row filter {kind_of_filter}")
        previous = line
        if channels == 4:
            rgb = bytearray(width * 3)
            for c in range(3):
                rgb[c::3] = line[c::4]
            line = rgb
        rows.append(bytes(line))
    return width, height, rows
