#!/usr/bin/env python3
"""Writes a copy of a shipped level with many objects added, for timing the level check,
the reader and the build on large maps:

    bench/make_large_level.py COUNT OUT [LEVEL]   (LEVEL defaults to assets/levels/level-01.tmj)

COUNT is the number of objects of the whole map, the level's own included.

The added objects are a mix a designer's big map would hold, each named: boxes, ellipses
and polygons of ground, fires, barriers, portals, decorations and moving platforms that run
to a marker; the map lists its obstacles itself. They sit in rows under the level's floor, so that the level plays as before and
the level check still searches the whole map.
"""
import json
import sys

count, out_path = int(sys.argv[1]), sys.argv[2]
source = sys.argv[3] if len(sys.argv) > 3 else "assets/levels/level-01.tmj"
level = json.load(open(source))
tile = level["tilewidth"]
layer = next(l for l in level["layers"] if l.get("type") == "objectgroup")
floor_bottom = max(o["y"] + o.get("height", 0) for o in layer["objects"])
next_id = level["nextobjectid"]

# Rows of cells two units apart, 200 to a row, starting two units below the floor.
COLUMNS = 200


def place(index):
    row, column = divmod(index, COLUMNS)
    return column * 2 * tile, floor_bottom + (2 + row * 2) * tile


def box(kind, index, **extra):
    x, y = place(index)
    return dict(id=0, name=f"{kind.lower()} {index}", type=kind, x=x, y=y, width=tile, height=tile,
                rotation=0, visible=True, **extra)


added = []
index = 0
count -= sum(len(l.get("objects", [])) for l in level["layers"])
while len(added) < count:
    pattern = index % 8
    if pattern in (0, 1):
        added.append(box("Ground", index))
    elif pattern == 2:
        added.append(box("Ground", index, ellipse=True))
    elif pattern == 3:
        x, y = place(index)
        added.append(dict(id=0, name=f"ledge {index}", type="Ground", x=x, y=y, rotation=0, visible=True,
                          width=0, height=0,
                          polygon=[dict(x=0, y=0), dict(x=tile, y=0), dict(x=tile, y=tile), dict(x=tile / 2, y=tile * 1.2)]))
    elif pattern == 4:
        added.append(box("Fire", index, properties=[dict(name="delayOn", type="float", value=1.0),
                                                     dict(name="delayOff", type="float", value=1.5)]))
    elif pattern == 5:
        added.append(box("Barrier", index))
    elif pattern == 6 and index % 16 == 6:
        added.append(box("Portal", index, properties=[dict(name="isLeft", type="bool", value=index % 32 == 6)]))
    elif pattern == 6:
        added.append(box("Decoration", index, properties=[dict(name="art", type="string", value="bush")]))
    else:
        # A platform that runs one unit along its row to a marker placed just after it.
        if len(added) + 2 > count:
            added.append(box("Ground", index))
        else:
            x, y = place(index)
            marker = dict(id=0, name=f"end {index}", type="Point", point=True, x=x + tile, y=y, width=0,
                          height=0, rotation=0, visible=True)
            added.append(marker)
            added.append(box("PlatformMove", index, properties=[dict(name="endPos", type="object", value=0)]))
    index += 1

for obj in added:
    obj["id"] = next_id
    next_id += 1
for i, obj in enumerate(added):
    if obj["type"] == "PlatformMove":
        obj["properties"][0]["value"] = added[i - 1]["id"]
# The map lists its obstacles itself, as a designer does to hold one back.
obstacles = [o["id"] for l in level["layers"] for o in l.get("objects", [])
             if o.get("type") in ("Fire", "Portal", "PlatformMove", "PlatformRotate", "PlatformSpawn", "AngryPig",
                                  "Ice", "Key", "Cage", "HoleIn", "Plant")]
obstacles += [o["id"] for o in added if o["type"] in ("Fire", "Portal", "PlatformMove")]
level.setdefault("properties", []).append(dict(name="obstacles", type="string",
                                               value=",".join(str(i) for i in obstacles)))
level["nextobjectid"] = next_id
level["layers"].append(dict(id=level.get("nextlayerid", 99), name="Added", type="objectgroup", visible=True,
                            opacity=1, x=0, y=0, draworder="topdown", objects=added))
level["nextlayerid"] = level.get("nextlayerid", 99) + 1
json.dump(level, open(out_path, "w"))
