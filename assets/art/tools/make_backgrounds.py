#!/usr/bin/env python3
"""Writes the level backgrounds (1920 x 1080) and the home-screen background.

The level backgrounds scroll slowly up and down and repeat across, so each one tiles both ways:
the sky gradient is symmetric and anything that crosses the top or bottom edge is
drawn a second time one image height away. A fixed seed keeps the output stable.
Run from anywhere:  python3 assets/art/tools/make_backgrounds.py   (standard library only)
"""
import math
import re
import os
import random

OUT_DIR = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
W, H = 1920, 1080


def f(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def svg(inner, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" '
            f'viewBox="0 0 {W} {H}">\n<defs>{defs}</defs>\n{inner}\n</svg>\n')


def tiling_svg(inner, defs=""):
    """The game repeats a level background across as well as down: whatever crosses the left
    or right edge comes back in from the other side."""
    return svg(f'{inner}\n<g transform="translate(-{W} 0)">{inner}</g>\n<g transform="translate({W} 0)">{inner}</g>',
               defs)


def sky(gid, edge, middle):
    """A top-to-bottom gradient whose first and last stops match, so tiles join."""
    return (f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="0%" y2="100%">'
            f'<stop offset="0" stop-color="{edge}"/><stop offset="0.5" stop-color="{middle}"/>'
            f'<stop offset="1" stop-color="{edge}"/></linearGradient>')


def x_extent(fragment):
    """Leftmost and rightmost x a drawn fragment reaches: path points, or circles and ellipses."""
    xs = []
    for d in re.findall(r' d="([^"]+)"', fragment):
        numbers = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", d)]
        xs += numbers[0::2]
    for cx, r in re.findall(r'cx="(-?[\d.]+)"[^>]*?r[x]?="([\d.]+)"', fragment):
        xs += [float(cx) - float(r), float(cx) + float(r)]
    return (min(xs), max(xs)) if xs else (0.0, 0.0)


def wrapped(y, reach, draw):
    """draw(dy) for the copy at y and for copies one image away when within reach of an
    edge, across as well as up and down: the level backgrounds repeat both ways."""
    out = [draw(0)]
    if y - reach < 0:
        out.append(draw(H))
    if y + reach > H:
        out.append(draw(-H))
    drawn = "".join(out)
    left, right = x_extent(drawn)
    copies = [drawn]
    if left < 0:
        copies.append(f'<g transform="translate({W} 0)">{drawn}</g>')
    if right > W:
        copies.append(f'<g transform="translate({-W} 0)">{drawn}</g>')
    return "".join(copies)


def cloud(x, y, s, fill, opacity, outline=None):
    """A flat-bottomed puffy cloud, about 260 x 110 at scale 1."""
    d = (f"M {f(x - 130 * s)} {f(y)} "
         f"C {f(x - 150 * s)} {f(y - 46 * s)} {f(x - 100 * s)} {f(y - 70 * s)} {f(x - 70 * s)} {f(y - 52 * s)} "
         f"C {f(x - 60 * s)} {f(y - 110 * s)} {f(x + 20 * s)} {f(y - 120 * s)} {f(x + 40 * s)} {f(y - 66 * s)} "
         f"C {f(x + 70 * s)} {f(y - 96 * s)} {f(x + 130 * s)} {f(y - 70 * s)} {f(x + 120 * s)} {f(y - 30 * s)} "
         f"C {f(x + 160 * s)} {f(y - 24 * s)} {f(x + 150 * s)} {f(y)} {f(x + 130 * s)} {f(y)} Z")
    stroke = f' stroke="{outline}" stroke-width="{f(8 * s)}" stroke-linejoin="round"' if outline else ""
    return f'<path d="{d}" fill="{fill}" opacity="{opacity}"{stroke}/>'


def twinkle(cx, cy, r, fill, opacity):
    k = r * 0.28
    d = (f"M {f(cx)} {f(cy - r)} Q {f(cx + k)} {f(cy - k)} {f(cx + r)} {f(cy)} "
         f"Q {f(cx + k)} {f(cy + k)} {f(cx)} {f(cy + r)} Q {f(cx - k)} {f(cy + k)} {f(cx - r)} {f(cy)} "
         f"Q {f(cx - k)} {f(cy - k)} {f(cx)} {f(cy - r)} Z")
    return f'<path d="{d}" fill="{fill}" opacity="{opacity}"/>'


def scatter(rng, n, min_gap):
    """n points spread over the image, kept min_gap apart (measured across the vertical wrap)."""
    pts = []
    tries = 0
    while len(pts) < n and tries < n * 200:
        tries += 1
        x, y = rng.uniform(40, W - 40), rng.uniform(0, H)
        ok = True
        for px, py in pts:
            dy = abs(py - y)
            dy = min(dy, H - dy)
            if math.hypot(px - x, dy) < min_gap:
                ok = False
                break
        if ok:
            pts.append((x, y))
    return pts


def meadow():
    rng = random.Random(11)
    parts = ['<rect x="0" y="0" width="1920" height="1080" fill="url(#sky)"/>']
    for x, y in scatter(rng, 9, 420):
        s = rng.uniform(0.7, 1.25)
        parts.append(wrapped(y, 130 * s, lambda dy, x=x, y=y, s=s:
                             cloud(x, y + dy, s, "#ffffff", 0.55)))
    # Floating dandelion seeds: tiny soft dots.
    for x, y in scatter(rng, 26, 150):
        r = rng.uniform(4, 7)
        parts.append(wrapped(y, r, lambda dy, x=x, y=y, r=r:
                             f'<circle cx="{f(x)}" cy="{f(y + dy)}" r="{f(r)}" fill="#fffdf2" opacity="0.5"/>'))
    return tiling_svg("".join(parts), sky("sky", "#ceebf5", "#e8f6f2"))


def dusk():
    rng = random.Random(23)
    # A deep rose dusk, darker than the skins (all of them light) so that none is the colour
    # of the sky. Rose cycle: the last band leads back to the first.
    bands = ["#b8788e", "#a86b84", "#995d7a", "#a86b84"]
    period = H // len(bands)
    # The last band runs on past the bottom edge and also fills the strip above the first
    # ridge, so the bottom of one tile meets the top of the next.
    parts = [f'<rect x="0" y="0" width="1920" height="1080" fill="{bands[-1]}"/>']
    # A faint low sun behind the first ridge.
    parts.append('<circle cx="1420" cy="150" r="120" fill="#f4b98e" opacity="0.6"/>')
    for i, colour in enumerate(bands):
        top = 150 + i * period
        amp, waves, phase = 34 + 10 * (i % 2), 2 + (i % 3), rng.uniform(0, 2 * math.pi)
        pts = []
        for k in range(0, 33):
            x = k * W / 32
            y = top + amp * math.sin(2 * math.pi * waves * x / W + phase)
            pts.append((x, y))
        d = "M 0 " + f(pts[0][1]) + " " + " ".join(f"L {f(x)} {f(y)}" for x, y in pts[1:])
        bottom = top + period + 80
        parts.append(f'<path d="{d} L {W} {f(bottom)} L 0 {f(bottom)} Z" fill="{colour}"/>')
        # A soft lighter rim on each ridge.
        parts.append(f'<path d="{d}" fill="none" stroke="#d8a0b0" stroke-width="6" opacity="0.6"/>')
        # Little round trees along the ridge.
        for x in sorted(rng.sample(range(60, W - 60, 40), 3)):
            y = top + amp * math.sin(2 * math.pi * waves * x / W + phase)
            parts.append(f'<rect x="{x - 4}" y="{f(y - 30)}" width="8" height="34" rx="4" fill="#7f5075" opacity="0.8"/>'
                         f'<circle cx="{x}" cy="{f(y - 42)}" r="22" fill="#87577c" opacity="0.8"/>')
    for x, y in scatter(rng, 6, 500):
        s = rng.uniform(0.5, 0.8)
        parts.append(wrapped(y, 120 * s, lambda dy, x=x, y=y, s=s:
                             cloud(x, y + dy, s, "#e8b4c2", 0.3)))
    return tiling_svg("".join(parts))


def night():
    rng = random.Random(37)
    parts = ['<rect x="0" y="0" width="1920" height="1080" fill="url(#sky)"/>']
    for x, y in scatter(rng, 5, 560):
        s = rng.uniform(0.8, 1.3)
        parts.append(wrapped(y, 130 * s, lambda dy, x=x, y=y, s=s:
                             cloud(x, y + dy, s, "#6d67a6", 0.35)))
    # Crescent moon: a pale disc with a sky-coloured disc over one side.
    parts.append('<circle cx="1500" cy="300" r="90" fill="#fff3c4" opacity="0.85"/>'
                 '<circle cx="1542" cy="270" r="78" fill="#4d4780"/>')
    for x, y in scatter(rng, 70, 95):
        if math.hypot(x - 1500, y - 300) < 140:
            continue
        if rng.random() < 0.25:
            r = rng.uniform(10, 16)
            parts.append(wrapped(y, r, lambda dy, x=x, y=y, r=r:
                                 twinkle(x, y + dy, r, "#fff6d0", 0.75)))
        else:
            r = rng.uniform(2.5, 4.5)
            parts.append(wrapped(y, r, lambda dy, x=x, y=y, r=r:
                                 f'<circle cx="{f(x)}" cy="{f(y + dy)}" r="{f(r)}" fill="#fff6d0" '
                                 f'opacity="{f(rng.uniform(0.45, 0.8))}"/>'))
    return tiling_svg("".join(parts), sky("sky", "#443f77", "#55508c"))


def cave():
    """Deep inside the hill: dark stone with soft rock shapes, glowing crystals and spores."""
    rng = random.Random(53)
    parts = ['<rect x="0" y="0" width="1920" height="1080" fill="url(#sky)"/>']
    for x, y in scatter(rng, 14, 330):
        rx, ry = rng.uniform(170, 290), rng.uniform(40, 80)
        parts.append(wrapped(y, ry, lambda dy, x=x, y=y, rx=rx, ry=ry:
                             f'<ellipse cx="{f(x)}" cy="{f(y + dy)}" rx="{f(rx)}" ry="{f(ry)}" fill="#55507a" opacity="0.3"/>'
                             f'<ellipse cx="{f(x - rx * 0.25)}" cy="{f(y + dy - ry * 0.4)}" rx="{f(rx * 0.45)}" '
                             f'ry="{f(ry * 0.22)}" fill="#8a86b0" opacity="0.3"/>'))
    for x, y in scatter(rng, 6, 480):
        s = rng.uniform(0.6, 1.0)
        colour = rng.choice(["#7fe3e0", "#b99cff"])

        def crystal(dy, x=x, y=y, s=s, colour=colour):
            yy = y + dy
            glow = f'<circle cx="{f(x)}" cy="{f(yy - 30 * s)}" r="{f(70 * s)}" fill="{colour}" opacity="0.07"/>'
            gems = "".join(
                f'<path d="M {f(x + ox * s - 14 * s)} {f(yy)} L {f(x + ox * s - 14 * s)} {f(yy - h * s)} '
                f'L {f(x + ox * s)} {f(yy - (h + 24) * s)} L {f(x + ox * s + 14 * s)} {f(yy - h * s)} '
                f'L {f(x + ox * s + 14 * s)} {f(yy)} Z" fill="{colour}" opacity="0.35"/>'
                for ox, h in ((-26, 30), (0, 60), (24, 38)))
            return glow + gems
        parts.append(wrapped(y, 130 * s, crystal))
    for x, y in scatter(rng, 40, 120):
        r = rng.uniform(3, 6)
        parts.append(wrapped(y, r, lambda dy, x=x, y=y, r=r:
                             f'<circle cx="{f(x)}" cy="{f(y + dy)}" r="{f(r)}" fill="#c8fff4" opacity="0.45"/>'))
    return tiling_svg("".join(parts), sky("sky", "#6a6690", "#7a77a0"))


def home():
    """The home screen: a sunny meadow with hills; it does not need to tile."""
    rng = random.Random(5)
    ink = "#3b2a33"
    defs = ('<linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">'
            '<stop offset="0" stop-color="#aedcf0"/><stop offset="0.7" stop-color="#e4f4ee"/>'
            '<stop offset="1" stop-color="#fff2d8"/></linearGradient>'
            '<radialGradient id="sun" cx="50%" cy="50%" r="50%">'
            '<stop offset="0" stop-color="#fff6c8"/><stop offset="0.6" stop-color="#ffe48a"/>'
            '<stop offset="1" stop-color="#ffe48a" stop-opacity="0"/></radialGradient>')
    parts = ['<rect x="0" y="0" width="1920" height="1080" fill="url(#sky)"/>',
             '<circle cx="1560" cy="220" r="220" fill="url(#sun)"/>',
             f'<circle cx="1560" cy="220" r="92" fill="#ffe27a" stroke="{ink}" stroke-width="8" opacity="0.9"/>']
    for x, y, s in ((300, 220, 1.2), (820, 150, 0.8), (1180, 330, 1.0), (1780, 460, 0.7), (560, 430, 0.6)):
        parts.append(cloud(x, y, s, "#ffffff", 0.85))
    hills = [("#bfe3a4", 700, 70, 1.3, 0.3), ("#9fd486", 800, 60, 1.8, 2.0), ("#86c46e", 900, 46, 2.4, 4.0)]
    for colour, top, amp, waves, phase in hills:
        pts = [(k * W / 48, top + amp * math.sin(2 * math.pi * waves * k / 48 + phase)) for k in range(49)]
        d = f"M 0 {f(pts[0][1])} " + " ".join(f"L {f(x)} {f(y)}" for x, y in pts[1:])
        parts.append(f'<path d="{d} L {W} {H + 10} L 0 {H + 10} Z" fill="{colour}" '
                     f'stroke="{ink}" stroke-width="8" stroke-linejoin="round"/>')
    # Round trees on the middle hill.
    for x in (240, 420, 1340, 1700):
        y = 800 + 60 * math.sin(2 * math.pi * 1.8 * x / W + 2.0)
        parts.append(f'<rect x="{x - 12}" y="{f(y - 80)}" width="24" height="90" rx="10" fill="#b57d53" '
                     f'stroke="{ink}" stroke-width="8"/>'
                     f'<circle cx="{x}" cy="{f(y - 110)}" r="62" fill="#6ab85e" stroke="{ink}" stroke-width="8"/>'
                     f'<circle cx="{x - 20}" cy="{f(y - 132)}" r="16" fill="#9bd97f" opacity="0.8"/>')
    # Flowers on the front hill.
    for _ in range(28):
        x = rng.uniform(30, W - 30)
        y = 900 + 46 * math.sin(2 * math.pi * 2.4 * x / W + 4.0) + rng.uniform(40, 150)
        colour = rng.choice(["#ff9bc0", "#fffaf2", "#ffd75e", "#ff8f80"])
        parts.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="11" fill="{colour}" stroke="{ink}" stroke-width="5"/>'
                     f'<circle cx="{f(x)}" cy="{f(y)}" r="4" fill="#ffb43a"/>')
    return svg("".join(parts), defs)


def main():
    for name, fn in (("background-0", meadow), ("background-1", dusk), ("background-2", night),
                     ("background-3", cave), ("background-home", home)):
        with open(os.path.join(OUT_DIR, name + ".svg"), "w", encoding="utf-8") as fh:
            fh.write(fn())
    print("wrote 5 backgrounds to", OUT_DIR)


if __name__ == "__main__":
    main()
