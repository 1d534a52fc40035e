#!/usr/bin/env python3
"""Writes the terrain art: for each of the four places a grass (or snow, moss) band that
tiles left to right, a rounded cap for the band's ends, and earth that tiles both ways;
and the dark outline the game draws down the sides and along the bottom of a block.

Each band is 3 units wide (300 x 100) and draws different tufts, flowers or stones along
its length, so a long floor does not repeat every unit. The wave under the band has the
same height and slope at both edges, and nothing else touches an edge, so tiles join.
Run from anywhere:  python3 assets/art/tools/make_terrain.py   (standard library only)
"""
import os
import random

OUT_DIR = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
INK = "#3b2a33"
# Depth of the band above its drips, in hundredths of a unit.
BAND = 50

# light top of the band, band, darker blades, earth, dark flecks, light flecks, stones
PLACES = {
    # The grass a shade deep, so a green skin standing on it is not the colour of it.
    "meadow": dict(top="#8fd277", band="#63b35a", blade="#4f9a4a", earth="#b57d53", dark="#9a6543",
                   light="#cf9b6e", stone="#d8c2a8", accents=["#ff9bc0", "#fffaf2", "#ffd75e"]),
    "autumn": dict(top="#f6c96a", band="#e9a84a", blade="#c9802e", earth="#a8654a", dark="#8a4e3a",
                   light="#c98a64", stone="#d9b79a", accents=["#e8603c", "#f28c3a", "#b8452e"]),
    "snow": dict(top="#ffffff", band="#e8f1fb", blade="#bcd2ea", earth="#8c7a8e", dark="#75637a",
                 light="#a893a8", stone="#c9bccb", accents=["#bfe6ff", "#ffffff", "#d8ecff"]),
    "cave": dict(top="#9ed6b8", band="#6fb59a", blade="#4f917b", earth="#5f566e", dark="#4a4258",
                 light="#7b7190", stone="#8f86a6", accents=["#7fe3e0", "#b99cff", "#7fe3e0"]),
}


def f(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def svg(w, h, inner):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"{inner}\n</svg>\n")


def band_wave(width, rng, base=BAND, depth=12):
    """The lower edge of the band: drips of varied depth, level with `base` at both edges."""
    xs = [0]
    while xs[-1] < width - 40:
        xs.append(xs[-1] + rng.randint(26, 40))
    xs[-1] = width
    d = f"M 0 {base}"
    for a, b in zip(xs, xs[1:]):
        mid = (a + b) / 2
        low = base + rng.uniform(depth * 0.5, depth * 1.2)
        d += f" C {f(a + (b - a) * 0.3)} {base} {f(mid - (b - a) * 0.3)} {f(low)} {f(mid)} {f(low)}"
        d += f" C {f(mid + (b - a) * 0.3)} {f(low)} {f(b - (b - a) * 0.3)} {base} {f(b)} {base}"
    return d


def flecks(rng, w, h, p, n, margin=10, top=0):
    out = []
    for _ in range(n):
        x, y = rng.uniform(margin + 8, w - margin - 8), rng.uniform(top + margin + 6, h - margin - 6)
        if rng.random() < 0.6:
            out.append(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(rng.uniform(8, 15))}" ry="{f(rng.uniform(5, 9))}" '
                       f'fill="{p["dark"]}"/>')
        else:
            out.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(rng.uniform(3, 5))}" fill="{p["light"]}"/>')
    return out


def stone(x, y, rx, ry, p):
    return (f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(rx)}" ry="{f(ry)}" fill="{p["stone"]}" stroke="{INK}" '
            f'stroke-width="4"/>'
            f'<ellipse cx="{f(x - rx * 0.3)}" cy="{f(y - ry * 0.35)}" rx="{f(rx * 0.35)}" ry="{f(ry * 0.25)}" '
            f'fill="#ffffff" opacity="0.45"/>')


def details(name, p, rng, width):
    """What grows in the band, spread along its 3 units and kept off its edges."""
    out = []
    for x in (rng.uniform(20, 80), rng.uniform(120, 180), rng.uniform(220, 280)):
        if name in ("meadow", "autumn", "cave"):
            out.append(f'<path d="M {f(x - 6)} 22 Q {f(x - 2)} 14 {f(x)} 10 M {f(x + 6)} 22 Q {f(x + 4)} 15 {f(x + 8)} 12" '
                       f'stroke="{p["blade"]}" stroke-width="5" stroke-linecap="round" fill="none"/>')
        else:
            out.append(f'<ellipse cx="{f(x)}" cy="16" rx="16" ry="4" fill="{p["blade"]}" opacity="0.7"/>')
    if name == "meadow":
        for x, c in ((rng.uniform(50, 100), p["accents"][0]), (rng.uniform(190, 250), p["accents"][2])):
            out.append(f'<circle cx="{f(x)}" cy="16" r="9" fill="{c}" stroke="{INK}" stroke-width="4"/>'
                       f'<circle cx="{f(x)}" cy="16" r="3.5" fill="#ffb43a"/>')
    elif name == "autumn":
        for x, c in ((rng.uniform(40, 90), p["accents"][0]), (rng.uniform(150, 200), p["accents"][1]),
                     (rng.uniform(230, 270), p["accents"][2])):
            a = rng.uniform(-40, 40)
            out.append(f'<path d="M {f(x - 13)} 18 Q {f(x)} 4 {f(x + 13)} 18 Q {f(x)} 32 {f(x - 13)} 18 Z" fill="{c}" '
                       f'stroke="{INK}" stroke-width="3" stroke-linejoin="round" transform="rotate({f(a)} {f(x)} 18)"/>')
    elif name == "snow":
        for x in (rng.uniform(30, 90), rng.uniform(160, 210), rng.uniform(240, 280)):
            out.append(f'<circle cx="{f(x)}" cy="14" r="5" fill="#ffffff" opacity="0.9"/>')
    elif name == "cave":
        for x in (rng.uniform(60, 110), rng.uniform(200, 250)):
            out.append(f'<circle cx="{f(x)}" cy="17" r="7" fill="{p["accents"][0]}" opacity="0.9"/>'
                       f'<circle cx="{f(x)}" cy="17" r="13" fill="{p["accents"][0]}" opacity="0.25"/>')
    return out


def below_band(name, p, rng, width):
    """Just under the band: icicles under snow, roots under grass, moss drips in the cave."""
    out = []
    if name == "snow":
        for x in (rng.uniform(30, 70), rng.uniform(120, 170), rng.uniform(210, 260)):
            h = rng.uniform(14, 24)
            out.append(f'<path d="M {f(x - 7)} 36 L {f(x + 7)} 36 L {f(x)} {f(36 + h)} Z" fill="#dff2ff" '
                       f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    elif name == "cave":
        for x in (rng.uniform(40, 90), rng.uniform(170, 230)):
            h = rng.uniform(12, 22)
            out.append(f'<path d="M {f(x - 4)} 36 Q {f(x - 4)} {f(36 + h)} {f(x)} {f(38 + h)} Q {f(x + 4)} {f(36 + h)} '
                       f'{f(x + 4)} 36 Z" fill="{p["band"]}" stroke="{INK}" stroke-width="3"/>')
    else:
        x = rng.uniform(140, 200)
        out.append(f'<path d="M {f(x)} 38 Q {f(x + 6)} 52 {f(x - 4)} 62 M {f(x + 3)} 48 Q {f(x + 12)} 54 {f(x + 14)} 64" '
                   f'stroke="{p["dark"]}" stroke-width="3" stroke-linecap="round" fill="none"/>')
    out.append(stone(rng.uniform(40, 100), rng.uniform(58, 66), 14, 9, p))
    out.append(stone(rng.uniform(210, 260), rng.uniform(60, 68), 10, 7, p))
    return out


def top_tile(name, p, seed):
    rng = random.Random(seed)
    w = 300
    wave = band_wave(w, rng)
    parts = [f'<rect x="0" y="0" width="{w}" height="100" fill="{p["earth"]}"/>']
    parts += flecks(rng, w, 100, p, 8, top=50)
    parts.append('<g transform="translate(0 12)">' + "".join(below_band(name, p, rng, w)) + "</g>")
    # The band: the wave left to right, closed along the top edge.
    parts.append(f'<path d="{wave} L {w} 0 L 0 0 Z" fill="{p["band"]}"/>')
    parts.append(f'<rect x="0" y="0" width="{w}" height="12" fill="{p["top"]}"/>')
    parts.append(f'<path d="{wave}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    parts.append('<g transform="translate(0 12)">' + "".join(details(name, p, rng, w)) + "</g>")
    parts.append(f'<line x1="0" y1="3" x2="{w}" y2="3" stroke="{INK}" stroke-width="6"/>')
    return svg(w, 100, "\n".join(parts))


def edge_cap(name, p):
    """The left end of a band, centred on the block's edge: half of it overhangs the block.
    The game mirrors it for the right end."""
    d = "M 60 0 L 14 0 Q 2 0 2 12 L 2 44 Q 2 60 16 60 Q 26 60 30 54 L 34 58 Q 44 66 52 56 L 60 50 Z"
    return svg(60, 100, "\n".join([
        f'<rect x="30" y="50" width="7" height="50" fill="{INK}"/>',
        f'<path d="{d}" fill="{p["band"]}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>',
        f'<path d="M 60 3 L 14 3 Q 5 3 5 12 L 5 12 L 60 12 Z" fill="{p["top"]}"/>',
        f'<path d="M 60 3 L 14 3 Q 5 3 5 12" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>',
        f'<rect x="54" y="6" width="6" height="40" fill="{p["band"]}"/>',
        f'<rect x="54" y="3" width="6" height="9" fill="{p["top"]}"/>',
        f'<path d="M 14 9 Q 10 10 9 16" stroke="#ffffff" stroke-width="3" stroke-linecap="round" fill="none" '
        f'opacity="0.6"/>',
    ]))


def fill_tile(name, p, seed):
    rng = random.Random(seed)
    w = 400
    parts = [f'<rect x="0" y="0" width="{w}" height="{w}" fill="{p["earth"]}"/>']
    parts += flecks(rng, w, w, p, 22, margin=14)
    for _ in range(4):
        parts.append(stone(rng.uniform(40, 360), rng.uniform(40, 360), rng.uniform(14, 24), rng.uniform(10, 16), p))
    if name == "cave":
        for _ in range(2):
            x, y = rng.uniform(60, 340), rng.uniform(60, 340)
            c = rng.choice(p["accents"])
            parts.append(f'<path d="M {f(x)} {f(y - 12)} L {f(x + 7)} {f(y)} L {f(x)} {f(y + 10)} L {f(x - 7)} {f(y)} Z" '
                         f'fill="{c}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    if name == "meadow":
        x, y = rng.uniform(80, 320), rng.uniform(80, 320)
        parts.append(f'<path d="M {f(x - 10)} {f(y)} q 10 -8 20 0 q -10 8 -20 0 Z" fill="#e8d6c0" stroke="{INK}" '
                     f'stroke-width="3"/>')  # a buried little bone
    return svg(w, w, "\n".join(parts))


def main():
    for i, (name, p) in enumerate(PLACES.items()):
        for suffix, text in (("top", top_tile(name, p, 100 + i)), ("edge", edge_cap(name, p)),
                             ("fill", fill_tile(name, p, 200 + i))):
            with open(os.path.join(OUT_DIR, f"terrain-{name}-{suffix}.svg"), "w", encoding="utf-8") as fh:
                fh.write(text)
    with open(os.path.join(OUT_DIR, "terrain-outline.svg"), "w", encoding="utf-8") as fh:
        fh.write(svg(10, 10, f'<rect x="0" y="0" width="10" height="10" fill="{INK}"/>'))
    print("wrote terrain for", ", ".join(PLACES), "to", OUT_DIR)


if __name__ == "__main__":
    main()
