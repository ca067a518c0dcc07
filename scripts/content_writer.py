"""Where the content scripts write their files, and how.

Every script that writes scene data, templates, the build list or sprites goes through `write`,
so that scripts/regen-content can send all of it to another folder (NUKO_REGEN_OUT, a stand-in
for the repository's root) and compare. Paths are relative to the repository's root:

    from content_writer import write
    write("content/scenes/Nivel101.json", scene)      # a dict or list: written as JSON
    write("assets/sprites/menu_logo.svg", text)        # a string: written as it is

Nothing here depends on the date, the machine or the order of a set: the same scripts write the
same bytes.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.normpath(os.environ.get("NUKO_REGEN_OUT") or ROOT)


def source(rel):
    """A file of the repository that a script reads (never one that a script writes)."""
    return os.path.join(ROOT, rel)


def dump(data, indent=1):
    """The JSON text of `data`: one value a line, keys in the order the script gives them."""
    return json.dumps(data, indent=indent) + "\n"


def write(rel, data, quiet=False, indent=1):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = data if isinstance(data, str) else dump(data, indent)
    with open(path, "w", newline="\n") as f:
        f.write(text)
    if not quiet:
        print(f"wrote {rel}")
    return path
