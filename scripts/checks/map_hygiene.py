"""Tidiness of level maps, beyond what the level check refuses.

    python3 map_hygiene.py MAP.tmj...

Prints one line per problem ("level-08.tmj: object 12 "fire": x is 3.3 units, ...") and
exits 1 if there is any. A map is tidy when:
- no tile layer is empty (tile layers are not drawn or played: an empty one is a leftover);
- every play object (any kind but Decoration) is named, and not just by its kind, so that
  messages, the trace map and the timeline say where it is;
- every play object's position, size and polygon corners lie on whole or half units, so
  that what looks flush in the editor is flush in play; an object that must be off them
  for the level's sake is listed by id in the map's `offGrid` property, with the map's
  `offGridReason` saying why (a listed object that is on the grid is a stale excuse);
- every decoration's position lies on half units (its size may follow its picture).
Positions are in world units from the map's top-left corner, layer offsets included; the
map's middle, the world's origin, lies on half units for any whole number of tiles.
"""
import json
import sys
from pathlib import Path

EPSILON = 1e-6


def off_half(value):
    """Whether a length in units is off the half-unit grid."""
    return abs(value * 2 - round(value * 2)) > EPSILON


def units(value):
    return f"{value:g}"


def map_property(root, name):
    for prop in root.get("properties", []) or []:
        if prop.get("name") == name:
            return prop.get("value")
    return None


def parse_ids(text):
    ids = []
    for token in str(text).split(","):
        token = token.strip()
        if not token.isdigit():
            return None
        ids.append(int(token))
    return ids


def tile_layer_empty(layer):
    data = layer.get("data")
    if isinstance(data, list):
        return not any(data)
    chunks = layer.get("chunks")
    if isinstance(chunks, list):
        return not any(any(chunk.get("data") or []) for chunk in chunks)
    # Base64 or compressed data: only an empty string is surely empty.
    return not data


def walk(layers, offset_x, offset_y, path):
    """Yields (kind, layer, payload, offset) for every tile layer and object, groups in place."""
    for layer in layers:
        x = offset_x + float(layer.get("offsetx", 0) or 0)
        y = offset_y + float(layer.get("offsety", 0) or 0)
        name = path + [layer.get("name", "")]
        kind = layer.get("type")
        if kind == "group":
            yield from walk(layer.get("layers", []), x, y, name)
        elif kind == "tilelayer":
            yield "tiles", "/".join(name), layer, (x, y)
        elif kind == "objectgroup":
            for obj in layer.get("objects", []):
                yield "object", "/".join(name), obj, (x, y)


def check_map(path):
    root = json.loads(Path(path).read_text())
    tile = float(root.get("tilewidth", 32))
    problems = []
    say = lambda text: problems.append(f"{Path(path).name}: {text}")

    excused = set()
    listed = map_property(root, "offGrid")
    reason = map_property(root, "offGridReason")
    if listed is not None and str(listed).strip():
        ids = parse_ids(listed)
        if ids is None:
            say(f'map property offGrid: "{listed}" is not a list of object ids separated by commas')
        else:
            excused = set(ids)
        if reason is None or not str(reason).strip():
            say("map property offGridReason missing; say why the objects of offGrid are off the half units")
    elif reason is not None and str(reason).strip():
        say("map property offGridReason without offGrid; list the ids of the objects it excuses")

    seen_ids = set()
    off_grid_ids = set()
    for kind, layer, item, (offset_x, offset_y) in walk(root.get("layers", []), 0.0, 0.0, []):
        if kind == "tiles":
            if tile_layer_empty(item):
                say(f'tile layer "{layer}" is empty; delete it')
            continue
        obj = item
        object_id = obj.get("id")
        seen_ids.add(object_id)
        obj_kind = obj.get("type") or obj.get("class") or ""
        name = (obj.get("name") or "").strip()
        label = f'object {object_id}' + (f' "{name}"' if name else "")
        x = (float(obj.get("x", 0)) + offset_x) / tile
        y = (float(obj.get("y", 0)) + offset_y) / tile
        if obj_kind == "Decoration":
            for axis, value in (("x", x), ("y", y)):
                if off_half(value):
                    say(f"{label}: decoration {axis} is {units(value)} units; put it on half units")
            continue

        if not name:
            say(f"object {object_id} ({obj_kind}): no name; name it by where it is")
        elif name.lower() == obj_kind.lower():
            say(f'{label}: named only by its kind; name it by where it is')

        off = []
        for what, value in (("x", x), ("y", y),
                            ("width", float(obj.get("width", 0)) / tile),
                            ("height", float(obj.get("height", 0)) / tile)):
            if off_half(value):
                off.append(f"{what} {units(value)}")
        for index, point in enumerate(obj.get("polygon") or []):
            px, py = float(point["x"]) / tile, float(point["y"]) / tile
            if off_half(px) or off_half(py):
                off.append(f"corner {index + 1} at ({units(px)}, {units(py)})")
        if off:
            off_grid_ids.add(object_id)
            if object_id not in excused:
                say(f"{label}: off the half units ({', '.join(off)}); "
                    "snap it, or list it in the map's offGrid and say why in offGridReason")

    for object_id in sorted(excused):
        if object_id not in seen_ids:
            say(f"map property offGrid: object {object_id} does not exist")
        elif object_id not in off_grid_ids:
            say(f"map property offGrid: object {object_id} is on the half units; take it off the list")
    return problems


def main(paths):
    problems = [line for path in paths for line in check_map(path)]
    for line in problems:
        print(line)
    print(f"map hygiene: {len(paths)} map{'' if len(paths) == 1 else 's'}, {len(problems)} problem{'' if len(problems) == 1 else 's'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
