"""The box an SVG picture of the game's art draws in, in its viewBox units: what its shapes
can reach (a curve stays within its control points), their strokes included. Reads the
subset the art is written in (assets/art/README.md): path with M, L, Q, C and Z, rect,
circle, ellipse, polygon, g, and translate, rotate and scale transforms."""
import math
import re
import xml.etree.ElementTree as ElementTree

_NUMBER = re.compile(r"-?\d*\.?\d+(?:[eE][-+]?\d+)?")


def _numbers(text):
    return [float(v) for v in _NUMBER.findall(text or "")]


def _multiply(m, n):
    a, b, c, d, e, f = m
    g, h, i, j, k, l = n
    return (a * g + c * h, b * g + d * h, a * i + c * j, b * i + d * j, a * k + c * l + e, b * k + d * l + f)


def _transform(text):
    m = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)
    for name, args in re.findall(r"(\w+)\s*\(([^)]*)\)", text or ""):
        v = _numbers(args)
        if name == "translate":
            n = (1.0, 0.0, 0.0, 1.0, v[0], v[1] if len(v) > 1 else 0.0)
        elif name == "scale":
            n = (v[0], 0.0, 0.0, v[1] if len(v) > 1 else v[0], 0.0, 0.0)
        elif name == "rotate":
            r = math.radians(v[0])
            cx, cy = (v[1], v[2]) if len(v) > 2 else (0.0, 0.0)
            c, s = math.cos(r), math.sin(r)
            n = (c, s, -s, c, cx - c * cx + s * cy, cy - s * cx - c * cy)
        elif name == "matrix":
            n = tuple(v[:6])
        else:
            raise ValueError(f"transform {name} is not read here")
        m = _multiply(m, n)
    return m


def _points(element):
    tag = element.tag.split("}")[-1]
    get = element.get
    if tag == "path":
        d = get("d", "")
        if set(re.findall(r"[A-Za-z]", d)) - set("MLQCZ"):
            raise ValueError("only absolute M, L, Q, C and Z are read here")
        v = _numbers(re.sub(r"[A-Za-z]", " ", d))
        return list(zip(v[0::2], v[1::2]))
    if tag == "polygon":
        v = _numbers(get("points"))
        return list(zip(v[0::2], v[1::2]))
    if tag == "rect":
        x, y = float(get("x", 0)), float(get("y", 0))
        w, h = float(get("width")), float(get("height"))
        return [(x, y), (x + w, y), (x, y + h), (x + w, y + h)]
    if tag in ("circle", "ellipse"):
        cx, cy = float(get("cx", 0)), float(get("cy", 0))
        rx = float(get("r") if tag == "circle" else get("rx"))
        ry = float(get("r") if tag == "circle" else get("ry"))
        return [(cx + rx * math.cos(a), cy + ry * math.sin(a)) for a in (k * math.pi / 16 for k in range(32))]
    return []


def ink_box(path):
    """(left, top, right, bottom) of what the SVG at `path` draws, viewBox units, y down."""
    box = [math.inf, math.inf, -math.inf, -math.inf]

    def walk(element, matrix, stroke):
        matrix = _multiply(matrix, _transform(element.get("transform")))
        if element.get("stroke") not in (None, "none"):
            stroke = float(element.get("stroke-width", 1))
        elif element.get("stroke") == "none":
            stroke = 0.0
        tag = element.tag.split("}")[-1]
        if tag in ("defs", "linearGradient", "radialGradient"):
            return
        if float(element.get("opacity", 1)) <= 0.0:
            return
        scale = math.sqrt(abs(matrix[0] * matrix[3] - matrix[1] * matrix[2]))
        pad = stroke * scale / 2.0
        for x, y in _points(element):
            tx = matrix[0] * x + matrix[2] * y + matrix[4]
            ty = matrix[1] * x + matrix[3] * y + matrix[5]
            box[0], box[1] = min(box[0], tx - pad), min(box[1], ty - pad)
            box[2], box[3] = max(box[2], tx + pad), max(box[3], ty + pad)
        for child in element:
            walk(child, matrix, stroke if tag == "g" else 0.0)

    root = ElementTree.parse(path).getroot()
    walk(root, (1.0, 0.0, 0.0, 1.0, 0.0, 0.0), 0.0)
    return tuple(box)


def view_box(path):
    return tuple(_numbers(ElementTree.parse(path).getroot().get("viewBox")))
