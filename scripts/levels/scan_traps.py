#!/usr/bin/env python3
"""Looks for every place in a level where Nuko can be held still: starts him standing on each
piece of ground (ground, pit floors, shelves, platforms, blocks) every STEP units, lets him run
into whatever is ahead, then holds the jet pack, and reports each start from which he does not
get on. Uses the built binary (build/nuko) on a copy of the level scene.

    python3 scripts/levels/scan_traps.py Nivel101 Nivel102      # prints the traps; exit 1 if any
    python3 scripts/levels/scan_traps.py --step 0.5 Nivel101

A start counts as a trap when, after walking for WALK seconds, HOLD seconds of held jet pack
carry him less than MIN_GAIN units further along, short of the wall that closes the level.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
NUKO = os.environ.get("NUKO", os.path.join(ROOT, "build", "nuko"))
GO = 4.6            # seconds to "Go" and a frame
WALK = 2.0          # on foot before the jet pack
HOLD = 2.5          # jet pack held
MIN_GAIN = 5.0      # units he must make while it is held (free running makes 37.5; a weapon
                    # pickup's slow motion leaves about 11)
RADIUS = 0.6        # Nuko's capsule
HEIGHT = 2.2


def boxes(scene):
    """Every solid box of the scene: (x0, x1, y0, y1, name)."""
    out = []
    for o in scene["objects"]:
        if o.get("template") == "BloqueHierro":
            x, y = o["position"][:2]
            out.append((x - 1, x + 1, y - 1, y + 1, o["name"]))
            continue
        for c in o.get("components", []):
            if c.get("type") != "BoxCollider" or c.get("isTrigger"):
                continue
            x, y = o["position"][:2]
            w, h = c["size"][:2]
            ox, oy = (c.get("offset") or [0, 0])[:2]
            out.append((x + ox - w / 2, x + ox + w / 2, y + oy - h / 2, y + oy + h / 2, o["name"]))
    return out


def starts(scene, end_x, step):
    """Where Nuko can stand: on top of every box, wherever his capsule fits there."""
    solid = boxes(scene)
    seen = set()
    for x0, x1, y0, y1, name in solid:
        if y1 > 12 or x1 - x0 > 1000 and y0 > 10:
            continue  # the lid
        x = x0 + 0.2
        while x < min(x1, end_x - 20):
            # His capsule must not start inside anything else.
            free = all(not (bx0 < x + RADIUS and x - RADIUS < bx1 and by0 < y1 + HEIGHT and y1 + 0.05 < by1)
                       for bx0, bx1, by0, by1, _ in solid)
            key = (round(x, 2), round(y1, 2))
            if free and key not in seen:
                seen.add(key)
                yield x, y1, name
            x += step


def run(scene_file, x, y, hold_from, seconds, work):
    scene = json.load(open(scene_file))
    for o in scene["objects"]:
        if o.get("name") == "Nuko":
            o["position"] = [x, y + 0.02, 0]
    tag = f"{x:.2f}_{y:.2f}_{seconds}"
    sf, inp, rep = (os.path.join(work, f"{tag}.{e}") for e in ("json", "txt", "report.json"))
    json.dump(scene, open(sf, "w"))
    with open(inp, "w") as f:
        if hold_from is not None:
            f.write(f"{hold_from} down 1 200 400\n")
    subprocess.run([NUKO, "--headless", "--store", ":memory:", "--scene", sf, "--seconds", str(seconds), "--input",
                    inp, "--watch", "Nuko", "--report", rep], check=True, capture_output=True)
    p = json.load(open(rep))["watch"]["Nuko"]["position"]
    for f in (sf, inp, rep):
        os.remove(f)
    return p


def probe(args):
    scene_file, x, y, name, work = args
    before = run(scene_file, x, y, None, GO + WALK, work)
    after = run(scene_file, x, y, GO + WALK, GO + WALK + HOLD, work)
    return x, y, name, before, after


def scan(level, step, jobs):
    scene_file = os.path.join(ROOT, "content", "scenes", f"{level}.json")
    scene = json.load(open(scene_file))
    end_x = max(o["position"][0] for o in scene["objects"] if o.get("name") == "Meta")
    traps = []
    with tempfile.TemporaryDirectory() as work, concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        todo = [(scene_file, x, y, name, work) for x, y, name in starts(scene, end_x, step)]
        for x, y, name, before, after in pool.map(probe, todo):
            gain = after[0] - before[0]
            if gain < MIN_GAIN and after[0] < end_x:
                traps.append((x, y, name, before, after))
    print(f"{level}: {len(todo)} starts, {len(traps)} held him")
    for x, y, name, before, after in sorted(traps):
        print(f"  from ({x:.1f}, {y:.1f}) on {name}: stopped at ({before[0]:.2f}, {before[1]:.2f}), "
              f"jet pack held -> ({after[0]:.2f}, {after[1]:.2f})")
    return traps


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("levels", nargs="+")
    ap.add_argument("--step", type=float, default=2.0)
    ap.add_argument("--jobs", type=int, default=4)
    a = ap.parse_args()
    found = [t for level in a.levels for t in scan(level, a.step, a.jobs)]
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
