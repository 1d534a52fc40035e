#!/usr/bin/env python3
"""Writes the character art: 2 characters x 3 skins x 6 poses, plus the logo mark.

Every pose is drawn from the same body, face and hat pieces; a pose only moves,
tilts or squashes them. Run from anywhere:  python3 assets/art/tools/make_characters.py
Standard library only. The output is committed next to this script's parent folder.
"""
import math
import os

OUT_DIR = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))

# Shared look: one outline colour and width for all world art (100 user units = 1 world unit).
INK = "#3b2a33"
STROKE = 6
CHEEK = "#ff7f9a"
WHITE = "#fffaf2"

# Colours per (character, skin). body_hi/body/body_lo make the soft radial shading;
# belly is the lighter tummy patch; foot is the shade used for feet and arms.
SKINS = {
    # A teal deep enough to stand out on the pale blue meadow sky.
    (1, 0): dict(body_hi="#86dbe6", body="#3db3c8", body_lo="#2a8fac", belly="#b6eaec",
                 foot="#2b8ca9", hat="tuft"),
    (2, 0): dict(body_hi="#ffd0e2", body="#ff9bc0", body_lo="#ee7aa6", belly="#ffe1ec",
                 foot="#e0709c", hat="bow", bow="#ff5d7a", bow_lo="#d94062"),
    (1, 1): dict(body_hi="#d5f5c4", body="#9edc8a", body_lo="#74bd6a", belly="#e9fbd9",
                 foot="#6aae5e", hat="leaf", leaf="#4f9e4a", leaf_hi="#7cc46a"),
    (2, 1): dict(body_hi="#ffc6b8", body="#ff8f80", body_lo="#e8685e", belly="#ffe4da",
                 foot="#d9605a", hat="leaf", leaf="#4f9e4a", leaf_hi="#7cc46a",
                 flower=WHITE, flower_mid="#ffd75e", seeds="#ffe9a8"),
    (1, 2): dict(body_hi="#fff3a6", body="#ffd24a", body_lo="#eea92a", belly="#fff6c8",
                 foot="#e39a22", hat="star", star="#7fd0f0", star_lo="#4fb0dc",
                 sparkle="#fffbe6"),
    (2, 2): dict(body_hi="#fff1c4", body="#ffb39a", body_lo="#e5847a", belly="#fff4e4",
                 foot="#e38c7a", hat="star", star="#ff8fb8", star_lo="#e8689a",
                 sparkle="#fffbe6"),
}

# Poses. tilt: degrees clockwise (leans forward, to the right) about the feet;
# sx/sy: squash and stretch about the bottom centre; dx/dy: body shift;
# feet: (x, y, rotation) back foot then front foot; arms: (x, y, swing, length)
# back arm then front arm, in body space, swing in degrees from hanging straight down,
# positive towards the front; eyes: "open", "wide" or "effort";
# mouth: "smile", "grin", "o" or "flat"; arms_behind puts the front arm behind the body
# too (raised arms would cover the face).
POSES = {
    "stand": dict(tilt=0, sx=1.0, sy=1.0, dx=0, dy=0,
                  feet=[(70, 184, 0), (130, 184, 0)],
                  arms=[(34, 132, -35, 26), (166, 132, 35, 26)],
                  eyes="open", mouth="smile"),
    "run1": dict(tilt=7, sx=1.0, sy=0.98, dx=-6, dy=-5,
                 feet=[(48, 180, -25), (150, 176, 20)],
                 arms=[(40, 122, -75, 26), (166, 136, 10, 28)],
                 eyes="open", mouth="grin"),
    "run2": dict(tilt=7, sx=1.0, sy=1.0, dx=-6, dy=0,
                 feet=[(80, 186, 0), (118, 184, -5)],
                 arms=[(32, 136, -10, 28), (160, 122, 75, 26)],
                 eyes="open", mouth="grin"),
    "rise": dict(tilt=0, sx=0.94, sy=1.04, dx=0, dy=-2,
                 feet=[(82, 186, -15), (122, 182, 15)],
                 arms=[(44, 86, -150, 28), (156, 86, 150, 28)], arms_behind=True,
                 eyes="open", mouth="grin"),
    "fall": dict(tilt=0, sx=1.04, sy=0.95, dx=0, dy=-4,
                 feet=[(62, 182, -25), (138, 182, 25)],
                 arms=[(40, 100, -115, 28), (166, 98, 115, 26)], arms_behind=True,
                 eyes="wide", mouth="o"),
    "push": dict(tilt=12, sx=1.0, sy=0.98, dx=-22, dy=0,
                 feet=[(36, 186, -20), (122, 186, 0)],
                 arms=[(150, 112, 85, 36), (160, 142, 95, 38)],
                 eyes="effort", mouth="flat"),
}

BODY = ("M 100 45 C 150 45 182 80 182 124 C 182 160 150 182 100 182 "
        "C 50 182 18 160 18 124 C 18 80 50 45 100 45 Z")


def f(v):
    """Short number text for compact files."""
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{f(cx + r * math.cos(a))},{f(cy + r * math.sin(a))}")
    return " ".join(pts)


def sparkle(cx, cy, r, colour, opacity=0.9):
    """Four-point twinkle, no outline."""
    k = r * 0.28
    d = (f"M {f(cx)} {f(cy - r)} Q {f(cx + k)} {f(cy - k)} {f(cx + r)} {f(cy)} "
         f"Q {f(cx + k)} {f(cy + k)} {f(cx)} {f(cy + r)} Q {f(cx - k)} {f(cy + k)} {f(cx - r)} {f(cy)} "
         f"Q {f(cx - k)} {f(cy - k)} {f(cx)} {f(cy - r)} Z")
    return f'<path d="{d}" fill="{colour}" opacity="{opacity}"/>'


def defs(tag, c):
    return (f'<defs><radialGradient id="{tag}b" cx="40%" cy="32%" r="72%">'
            f'<stop offset="0" stop-color="{c["body_hi"]}"/>'
            f'<stop offset="0.55" stop-color="{c["body"]}"/>'
            f'<stop offset="1" stop-color="{c["body_lo"]}"/></radialGradient></defs>')


def limb(x, y, rot, length, colour):
    """Arm: a rounded capsule hanging from (x, y), swung rot degrees towards the front."""
    w = 20
    return (f'<rect x="{f(x - w / 2)}" y="{f(y)}" width="{w}" height="{f(length)}" rx="10" '
            f'fill="{colour}" stroke="{INK}" stroke-width="{STROKE}" '
            f'transform="rotate({f(-rot)} {f(x)} {f(y)})"/>')


def foot(x, y, rot, colour):
    return (f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="22" ry="11" fill="{colour}" stroke="{INK}" '
            f'stroke-width="{STROKE}" transform="rotate({f(rot)} {f(x)} {f(y)})"/>')


def hat(c):
    kind = c["hat"]
    s = f'stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round"'
    if kind == "tuft":
        # A springy hair curl: a thick ink stroke with a thinner body-coloured one on top.
        curl = "M 98 48 C 94 30 108 16 120 22 C 130 28 124 42 112 38"
        return (f'<path d="{curl}" fill="none" stroke="{INK}" stroke-width="{STROKE + 12}" '
                f'stroke-linecap="round"/>'
                f'<path d="{curl}" fill="none" stroke="{c["body"]}" stroke-width="12" '
                f'stroke-linecap="round"/>')
    if kind == "bow":
        return (f'<g transform="rotate(12 120 48)">'
                f'<path d="M 120 48 L 94 32 C 88 40 88 58 94 64 Z" fill="{c["bow"]}" {s}/>'
                f'<path d="M 120 48 L 146 32 C 152 40 152 58 146 64 Z" fill="{c["bow"]}" {s}/>'
                f'<path d="M 100 40 L 110 45" stroke="{c["bow_lo"]}" stroke-width="4" '
                f'stroke-linecap="round" fill="none"/>'
                f'<circle cx="120" cy="48" r="9" fill="{c["bow_lo"]}" {s}/></g>')
    if kind == "leaf":
        out = (f'<path d="M 100 48 C 98 36 100 26 106 18" fill="none" stroke="{INK}" '
               f'stroke-width="{STROKE}" stroke-linecap="round"/>'
               f'<path d="M 104 22 C 112 4 140 0 160 8 C 150 26 128 36 104 22 Z" '
               f'fill="{c["leaf_hi"]}" {s}/>'
               f'<path d="M 110 20 C 124 14 140 10 152 10" fill="none" stroke="{c["leaf"]}" '
               f'stroke-width="4" stroke-linecap="round"/>'
               f'<path d="M 100 30 C 90 14 66 10 50 18 C 60 34 84 40 100 30 Z" '
               f'fill="{c["leaf"]}" {s}/>')
        if "flower" in c:
            out += (f'<g transform="translate(138 56)">'
                    + "".join(
                        f'<circle cx="{f(9 * math.cos(math.radians(a)))}" '
                        f'cy="{f(9 * math.sin(math.radians(a)))}" r="7" fill="{c["flower"]}" '
                        f'stroke="{INK}" stroke-width="4"/>' for a in range(-90, 270, 72))
                    + f'<circle cx="0" cy="0" r="5" fill="{c["flower_mid"]}" stroke="{INK}" '
                      f'stroke-width="3"/></g>')
        return out
    if kind == "star":
        return (f'<path d="M 100 47 C 100 38 102 32 106 26" fill="none" stroke="{INK}" '
                f'stroke-width="{STROKE}" stroke-linecap="round"/>'
                f'<polygon points="{star_points(108, 20, 18, 8.5, rot=-80)}" fill="{c["star"]}" {s}/>'
                f'<circle cx="103" cy="16" r="3.5" fill="{WHITE}" opacity="0.8"/>')
    raise ValueError(kind)


def face(c, eyes, mouth):
    out = []
    for ex in (122, 156):
        if eyes == "effort":
            # Squeezed-shut eyes: little ">"-ish arcs.
            out.append(f'<path d="M {ex - 9} 96 Q {ex} 106 {ex + 8} 94" fill="none" stroke="{INK}" '
                       f'stroke-width="{STROKE}" stroke-linecap="round"/>')
        else:
            ry = 15 if eyes == "wide" else 13
            rx = 10 if eyes == "wide" else 9
            out.append(f'<ellipse cx="{ex}" cy="100" rx="{rx}" ry="{ry}" fill="{INK}"/>')
            out.append(f'<circle cx="{ex + 3}" cy="{94 if eyes == "open" else 93}" r="4" fill="{WHITE}"/>')
            out.append(f'<circle cx="{ex - 3}" cy="106" r="1.8" fill="{WHITE}" opacity="0.8"/>')
    out.append(f'<ellipse cx="106" cy="124" rx="10" ry="6" fill="{CHEEK}" opacity="0.55"/>')
    out.append(f'<ellipse cx="170" cy="124" rx="8" ry="6" fill="{CHEEK}" opacity="0.55"/>')
    if mouth == "smile":
        out.append(f'<path d="M 131 119 Q 139 128 147 119" fill="none" stroke="{INK}" '
                   f'stroke-width="5" stroke-linecap="round"/>')
    elif mouth == "grin":
        out.append(f'<path d="M 129 118 Q 139 120 149 118 Q 146 133 139 133 Q 132 133 129 118 Z" '
                   f'fill="#b83a5a" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    elif mouth == "o":
        out.append(f'<ellipse cx="139" cy="126" rx="6" ry="8" fill="#b83a5a" stroke="{INK}" '
                   f'stroke-width="5"/>')
    elif mouth == "flat":
        out.append(f'<path d="M 131 124 Q 139 120 147 124" fill="none" stroke="{INK}" '
                   f'stroke-width="5" stroke-linecap="round"/>')
    return "".join(out)


def body_group(tag, c, pose):
    """Body, belly, shine, face and hat: everything that moves with the torso."""
    p = POSES[pose]
    out = [f'<path d="{BODY}" fill="url(#{tag}b)" stroke="{INK}" stroke-width="{STROKE}"/>',
           f'<ellipse cx="112" cy="152" rx="46" ry="24" fill="{c["belly"]}" opacity="0.7"/>',
           f'<ellipse cx="62" cy="78" rx="16" ry="9" fill="{WHITE}" opacity="0.55" '
           f'transform="rotate(-35 62 78)"/>']
    if "seeds" in c:
        out += [f'<ellipse cx="{x}" cy="{y}" rx="2.5" ry="4" fill="{c["seeds"]}" opacity="0.9" '
                f'transform="rotate({r} {x} {y})"/>'
                for x, y, r in ((44, 108, -20), (60, 136, -10), (40, 146, -5), (84, 62, -30),
                                (108, 58, 0), (134, 62, 25), (64, 104, -15), (164, 82, 30))]
    if "sparkle" in c:
        out += [sparkle(48, 120, 9, c["sparkle"]), sparkle(80, 160, 6, c["sparkle"]),
                sparkle(150, 66, 6, c["sparkle"]), sparkle(74, 104, 4, c["sparkle"], 0.7)]
    out.append(face(c, p["eyes"], p["mouth"]))
    # Hats sit a little smaller than drawn so stretched poses stay inside the box.
    out.append(f'<g transform="translate(100 48) scale(0.9) translate(-100 -48)">{hat(c)}</g>')
    return "".join(out)


def pose_transform(p):
    # Squash/stretch about the feet line, tilt about the feet, then shift.
    cx, cy = 100, 184
    return (f'translate({f(p["dx"])} {f(p["dy"])}) rotate({f(p["tilt"])} {cx} {cy}) '
            f'translate({cx} {cy}) scale({p["sx"]} {p["sy"]}) translate({-cx} {-cy})')


def character(char, skin, pose, tag=None):
    """Inner SVG of one character in a 200 x 200 box (no <svg> wrapper)."""
    c = SKINS[(char, skin)]
    p = POSES[pose]
    tag = tag or f"c{char}s{skin}"
    t = pose_transform(p)
    (bx, by, br, bl), (fx, fy, fr, fl) = p["arms"]
    back_foot, front_foot = p["feet"]
    front_arm = limb(fx, fy, fr, fl, c["foot"])
    behind = p.get("arms_behind", False)
    parts = [defs(tag, c),
             foot(*back_foot, c["foot"]),
             f'<g transform="{t}">{limb(bx, by, br, bl, c["foot"])}</g>',
             f'<g transform="{t}">{front_arm}</g>' if behind else "",
             f'<g transform="{t}">{body_group(tag, c, pose)}</g>',
             "" if behind else f'<g transform="{t}">{front_arm}</g>',
             foot(*front_foot, c["foot"])]
    return "".join(parts)


def svg(w, h, inner):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{inner}\n</svg>\n')


def logo_mark():
    """Two characters side by side holding hands under a heart, in a 400 x 400 box."""
    left = character(1, 0, "stand", "la")
    # The right one faces left: mirror it inside its own box.
    right = character(2, 0, "stand", "lb")
    heart = ("M 200 84 C 172 42 110 54 114 104 C 118 142 168 164 200 196 "
             "C 232 164 282 142 286 104 C 290 54 228 42 200 84 Z")
    inner = (f'<path d="{heart}" fill="#ff5d7a" stroke="{INK}" stroke-width="{STROKE * 1.6}" '
             f'stroke-linejoin="round"/>'
             f'<ellipse cx="148" cy="92" rx="14" ry="9" fill="{WHITE}" opacity="0.6" '
             f'transform="rotate(-35 148 92)"/>'
             f'<g transform="translate(8 206) scale(0.95)">{left}</g>'
             f'<g transform="translate(392 206) scale(-0.95 0.95)">{right}</g>'
             # Joined hands: one shared capsule across the gap, half in each colour.
             f'<rect x="168" y="326" width="64" height="24" rx="12" fill="#ff9bc0" '
             f'stroke="{INK}" stroke-width="{STROKE}"/>'
             f'<path d="M 200 329 L 180 329 A 9 9 0 0 0 180 347 L 200 347 Z" fill="#5ec8d6"/>')
    return svg(400, 400, inner)


def main():
    count = 0
    for char in (1, 2):
        for skin in (0, 1, 2):
            for pose in POSES:
                name = f"character{char}-skin{skin}-{pose}.svg"
                with open(os.path.join(OUT_DIR, name), "w", encoding="utf-8") as fh:
                    fh.write(svg(200, 200, character(char, skin, pose)))
                count += 1
            # The plain name is the standing pose, for code that wants one image per skin.
            with open(os.path.join(OUT_DIR, f"character{char}-skin{skin}.svg"), "w",
                      encoding="utf-8") as fh:
                fh.write(svg(200, 200, character(char, skin, "stand")))
            count += 1
    with open(os.path.join(OUT_DIR, "logo-mark.svg"), "w", encoding="utf-8") as fh:
        fh.write(logo_mark())
    count += 1
    print(f"wrote {count} files to {OUT_DIR}")


if __name__ == "__main__":
    main()
