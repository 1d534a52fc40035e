#!/usr/bin/env bash
# The pictures of every screen in docs/screens (made by scripts/docs-screens) are real
# 1280x720 frames, not blank ones, and every screen's script has its picture.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
python3 - "$root/docs/screens" <<'PY'
import os, struct, sys, zlib
folder = sys.argv[1]
scripts = {name[:-4] for name in os.listdir(os.path.join(folder, "scripts")) if name.endswith(".txt")}
pictures = {name[:-4] for name in os.listdir(folder) if name.endswith(".png")}
missing = sorted(scripts - pictures)
assert not missing, f"no picture for {', '.join(missing)}: run scripts/docs-screens"
for name in sorted(pictures):
    data = open(os.path.join(folder, name + ".png"), "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{name}.png is not a PNG"
    pos, idat, size = 8, b"", (0, 0)
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            size = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    assert size == (1280, 720), f"{name}.png is {size[0]}x{size[1]}, not 1280x720"
    distinct = len(set(zlib.decompress(idat)[::97]))
    assert distinct > 32, f"{name}.png looks blank ({distinct} distinct samples)"
print(f"screens: {len(pictures)} pictures, all real 1280x720 frames")
PY
