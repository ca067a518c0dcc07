"""Where the content scripts write their files, and how.

Every script that writes scene data, templates, the build list or sprites goes through `write`,
so that scripts/regen-content can send all of it to another folder (NUKO_REGEN_OUT, a stand-in
for the repository's root) and compare. Paths are relative to the repository's root:

    from content_writer import write
    write("content/scenes/Nivel101.json", scene)      # a dict or list: written as JSON
    write("assets/sprites/menu_logo.svg", text)        # a string: written as it is

A picture (`.svg`) is written with the translucency of its single-paint shapes on their paint
(scripts/svg_opacity.py): the same look, rasterised without a scratch layer per shape.

Nothing here depends on the date, the machine or the order of a set: the same scripts write the
same bytes.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svg_opacity import cheap_opacity  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.normpath(os.environ.get("NUKO_REGEN_OUT") or ROOT)


def source(rel):
    """A file of the repository that a script reads (never one that a script writes)."""
    return os.path.join(ROOT, rel)


WIDTH = 110       # a value that fits on one line in this many characters stays on it
ITEM_WIDTH = 210  # and an object of a scene, a child or a component, in this many
ITEM_LISTS = ("objects", "children", "components")
INDENT = "  "


def _one_line(value):
    return json.dumps(value, separators=(", ", ": "))


def _lines(value, indent, prefix, suffix, out, width=WIDTH):
    """`value` after `prefix` (its key) at `indent`, then `suffix` (a comma or nothing), on one
    line when that is at most `width` long."""
    flat = _one_line(value)
    if len(indent) + len(prefix) + len(flat) + len(suffix) <= width or not isinstance(value, (dict, list)) \
            or not value:
        out.append(f"{indent}{prefix}{flat}{suffix}")
        return
    inner = indent + INDENT
    last = len(value) - 1
    if isinstance(value, dict):
        out.append(f"{indent}{prefix}{{")
        for i, (key, item) in enumerate(value.items()):
            if key in ITEM_LISTS and isinstance(item, list):
                _item_list(item, inner, json.dumps(key) + ": ", "," if i < last else "", out)
            else:
                _lines(item, inner, json.dumps(key) + ": ", "," if i < last else "", out)
        out.append(f"{indent}}}{suffix}")
    else:
        out.append(f"{indent}{prefix}[")
        for i, item in enumerate(value):
            _lines(item, inner, "", "," if i < last else "", out)
        out.append(f"{indent}]{suffix}")


def _item_list(items, indent, prefix, suffix, out):
    """A list of objects or components: on one line if short, else one item a line (up to
    ITEM_WIDTH)."""
    flat = _one_line(items)
    if len(indent) + len(prefix) + len(flat) + len(suffix) <= WIDTH or not items:
        out.append(f"{indent}{prefix}{flat}{suffix}")
        return
    out.append(f"{indent}{prefix}[")
    for i, item in enumerate(items):
        _lines(item, indent + INDENT, "", "," if i < len(items) - 1 else "", out, ITEM_WIDTH)
    out.append(f"{indent}]{suffix}")


def dump(data):
    """The JSON text of `data`, for reading in a review: a value that fits on a line stays on one
    (an object placed from a template, a component), a longer one gets a line for each of its
    items; keys in the order the script gives them."""
    out = []
    if isinstance(data, dict) and isinstance(data.get("objects"), list):
        _lines(data, "", "", "", out, 0)  # a file of objects: the list breaks, its items may not
    else:
        _lines(data, "", "", "", out)
    return "\n".join(out) + "\n"


def write(rel, data, quiet=False):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = data if isinstance(data, str) else dump(data)
    if rel.endswith(".svg"):
        text = cheap_opacity(text)
    with open(path, "w", newline="\n") as f:
        f.write(text)
    if not quiet:
        print(f"wrote {rel}")
    return path
