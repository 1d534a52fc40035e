"""Include edges between the folders of a source tree against a layer table.

    python3 layer_edges.py SRC TABLE

TABLE is the text cmake/PrintLayerTable.cmake prints. Prints every folder-to-folder edge
with its status; exits 1 on an edge the table neither allows nor excuses, on a library's
header outside the folders allowed it, and on a folder the table does not know.
"""
import re
import sys
from collections import defaultdict
from pathlib import Path

src = Path(sys.argv[1])
tables = defaultdict(dict)
for line in sys.argv[2].splitlines():
    table, entry = line.split(" ", 1)
    name, _, rest = entry.partition(":")
    tables[table].setdefault(name.strip(), []).extend(rest.split())

plan = tables["TANDEM_LAYERS"]
exceptions = {(a, b) for a, bs in tables["TANDEM_LAYER_EXCEPTIONS"].items() for b in bs}
users = tables["TANDEM_EXTERNAL_USERS"]
prefixes = tables["TANDEM_EXTERNAL_HEADERS"]
external_exceptions = {(lib, f) for lib, fs in tables["TANDEM_EXTERNAL_EXCEPTIONS"].items() for f in fs}
backends = [f for f in plan if "/" in f]

def allowed_from(folder):
    """The folder itself and everything its entries reach, exceptions left out."""
    seen, todo = {folder}, [folder]
    while todo:
        for used in plan.get(todo.pop(), []):
            if used not in seen:
                seen.add(used)
                todo.append(used)
    return seen

def folder_of(path):
    """The table's folder of a path under src/: a backend folder, or the top folder."""
    for backend in backends:
        if path == backend or path.startswith(backend + "/"):
            return backend
    return path.split("/", 1)[0]

include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
edges = defaultdict(list)      # (from, to) -> ["file:line", ...]
external = defaultdict(list)   # (library, folder) -> ["file:line", ...]
problems = []
for path in sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp")):
    relative = path.relative_to(src).as_posix()
    folder = folder_of(str(Path(relative).parent.as_posix()))
    if folder not in plan:
        problems.append(f"{relative}: folder '{folder}' is not in the layer table")
        continue
    for number, text in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        match = include.match(text)
        if not match:
            continue
        where = f"{relative}:{number}"
        kind, header = match.groups()
        if kind == "<":
            for library, starts in prefixes.items():
                if any(header.startswith(start) for start in starts):
                    external[(library, folder)].append(where)
            continue
        if "/" not in header:
            continue  # beside the including file
        target = folder_of(header)
        if target != folder:
            edges[(folder, target)].append(where)

print(f"{'edge':32} {'includes':>8}  status")
for (a, b), places in sorted(edges.items()):
    if b in allowed_from(a):
        status = "allowed"
    elif (a, b) in exceptions:
        status = "TEMPORARY EXCEPTION"
    else:
        status = "FORBIDDEN"
        problems.append(f"{a} -> {b} goes against the layers, at " + ", ".join(places[:5]))
    print(f"{a + ' -> ' + b:32} {len(places):8}  {status}")

for (library, folder), places in sorted(external.items()):
    if folder in users.get(library, []):
        continue
    if (library, folder) in external_exceptions:
        print(f"{library} headers in {folder}: {len(places)} includes  TEMPORARY EXCEPTION")
        continue
    problems.append(f"{library} headers belong to {', '.join(users.get(library, []))}; "
                    f"{folder} includes them at " + ", ".join(places[:5]))

for a, b in sorted(exceptions - set(edges)):
    print(f"note: no include needs the exception {a} -> {b} any more; delete it")
for library, folder in sorted(external_exceptions - set(external)):
    print(f"note: no include needs the exception of {library} in {folder} any more; delete it")

for problem in problems:
    print(f"layers: {problem}", file=sys.stderr)
sys.exit(1 if problems else 0)
