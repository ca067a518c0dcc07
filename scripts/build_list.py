#!/usr/bin/env python3
"""The build list: every scene the game loads by index, in one table below. It is the one place a
scene's build index and a level's slots are stated; the rest is derived from it:

- content/build.json, the list the game reads;
- a short stand-in scene for every entry whose scene is not made yet (content/scenes/provisional/);
- game/shared/LevelTable.h, the level slot table the game compiles in (game/shared/LevelSlots.h);
- what the level scripts and the menu ask of `entry(name)`: a level's build index and slots.

A stand-in says on screen what will be there and goes on after a few seconds or at a tap (a
cutscene to the scene after it, anything else to the menu); `nuko check` lists each one as a warning. When a scene is made, give its row the file and
run scripts/regen-content.
"""
import os
import sys
from collections import namedtuple

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content_writer import write  # noqa: E402

# (build index, scene name, file under content/ or None for a stand-in, what it is, and for a
# level its (level slot, planet slot): where it keeps its entries in the save arrays)
BUILD_LIST = [
    (0, "Loading", "scenes/Loading.json", "the loading scene", None),
    (1, "MainScene", "scenes/MainScene.json", "title, galaxy map, level lists", None),
    (2, "PrimeraVez", "scenes/PrimeraVez.json", "the prologue (first start)", None),
    (3, "ArrivalWorld1", "scenes/ArrivalWorld1.json", "Arrival on the green planet", None),
    (4, "Nivel101", "scenes/Nivel101.json", "world 1, level 1", (0, 0)),
    (5, "Nivel102", "scenes/Nivel102.json", "world 1, level 2", (1, 0)),
    (6, "IntroBoss01", "scenes/IntroBoss01.json", "The first boss appears", None),
    (7, "Nivel103", "scenes/Nivel103.json", "World 1 boss", (2, 0)),
    (8, "Interlude1", "scenes/Interlude1.json", "Flight to the desert planet", (3, 0)),
    (9, "ArrivalWorld2", "scenes/ArrivalWorld2.json", "Arrival on the desert planet", None),
    (10, "Nivel201", None, "World 2, level 1: sandstorms", (4, 1)),
    (11, "Nivel202", None, "World 2, level 2", (5, 1)),
    (12, "IntroBoss02", "scenes/IntroBoss02.json", "The desert boss appears", None),
    (13, "Nivel203", None, "World 2 boss", (6, 1)),
    (14, "Interlude2", "scenes/Interlude2.json", "Flight to the robot planet", (7, 1)),
    (15, "ArrivalWorld3", "scenes/ArrivalWorld3.json", "Arrival on the robot planet", None),
    (16, "Nivel301", None, "World 3, level 1", (8, 2)),
    (17, "Nivel302", None, "World 3, level 2", (9, 2)),
    (18, "IntroBoss03_01", "scenes/IntroBoss03_01.json", "The robot boss appears", None),
    (19, "Nivel303", None, "World 3 boss", (10, 2)),
    (20, "IntroBoss03_02", "scenes/IntroBoss03_02.json", "Chase through space", None),
    (21, "Interlude3", None, "The boss flight", (11, 2)),
    (22, "IntroBoss03_03", "scenes/IntroBoss03_03.json", "The final robot", None),
    (23, "Nivel304", None, "World 3 final boss", (12, 2)),
    (24, "Credits", "scenes/Credits.json", "the credits roll", None),
    (25, "ArrivalWorld4", "scenes/ArrivalWorld4.json", "Arrival on the final planet", None),
    (26, "Nivel401", None, "World 4, level 1", (13, 3)),
    (27, "Nivel402", None, "World 4, level 2", (14, 3)),
    (28, "Nivel403", None, "World 4, level 3", (15, 3)),
    (29, "IntroBoss04", "scenes/IntroBoss04.json", "The last boss appears", None),
    (30, "Nivel404", None, "World 4 boss", (16, 3)),
    (31, "Epilogue", "scenes/Epilogue.json", "The end of the journey", None),
    (32, "NivelReward", None, "The reward level", (17, 3)),
]

Entry = namedtuple("Entry", "index name file what slot planet")


def entries():
    out = []
    for index, name, file, what, slots in BUILD_LIST:
        assert index == len(out), f"build index {index} is out of order"
        slot, planet = slots if slots else (None, None)
        out.append(Entry(index, name, file or f"scenes/provisional/{name}.json", what, slot, planet))
    slots = [e.slot for e in out if e.slot is not None]
    assert len(set(slots)) == len(slots), "two levels share a level slot"
    return out


def entry(name):
    """The row of the scene `name`: its build index, file, and (a level's) slot and planet."""
    for e in entries():
        if e.name == name:
            return e
    raise KeyError(f"{name} is not in the build list (scripts/build_list.py)")


def stand_in(name, what, index):
    # A cutscene leads on to the scene after it (an intro to its boss); anything else to the menu.
    then = index + 1 if name.startswith(("IntroBoss", "Arrival")) else 1
    return {
        "name": name,
        "comment": "A stand-in until this scene is made: it says what will be here and goes back to the menu.",
        "objects": [
            {"name": "Camara", "tag": "MainCamera", "position": [0, 0, -10], "components": [
                {"type": "Camera", "orthographicSize": 13.5, "background": "#0F0F2E"},
                {"type": "AudioListener"}]},
            {"name": "Estrellas", "components": [
                {"type": "ParallaxLayer", "sprite": "bg_stars", "factor": 0, "tile": False, "sortingOrder": -30}]},
            {"name": "Titulo", "position": [640, 420, 0], "components": [
                {"type": "TextLabel", "text": what, "screenSpace": True, "size": 44, "outline": 3, "align": "centre",
                 "sortingOrder": 30},
                {"type": "EscenaProvisional", "Texto": what, "NivelACargar": then, "TiempoDelay": 3}]},
            {"name": "Aviso", "position": [640, 340, 0], "components": [
                {"type": "TextLabel", "text": "Coming soon", "screenSpace": True, "size": 28, "outline": 3,
                 "align": "centre", "sortingOrder": 30, "color": [1, 0.85, 0.3, 1]}]},
        ],
    }


def level_table(rows):
    """game/shared/LevelTable.h: the level rows, for the game to compile in."""
    cells = [f'{{"{e.name}", {e.index}, {e.slot}, {e.planet}}}' for e in rows]
    lines = []
    for i in range(0, len(cells), 4):
        lines.append("    " + " ".join(f"{c}," .ljust(26) for c in cells[i:i + 4]).rstrip())
    return (
        "#pragma once\n"
        "// Written by scripts/regen-content from the build list in scripts/build_list.py: edit the\n"
        "// table there. Each level's scene, build index, level slot and planet slot.\n"
        "\n"
        "#include <array>\n"
        "\n"
        "#include \"game/shared/LevelSlots.h\"\n"
        "\n"
        "namespace nuko {\n"
        "\n"
        f"inline constexpr std::array<FilaNivel, {len(rows)}> kNiveles{{{{\n"
        + "\n".join(lines) + "\n"
        "}};\n"
        "\n"
        "}  // namespace nuko\n")


def main():
    scenes, levels = [], []
    for e in entries():
        if e.file.startswith("scenes/provisional/"):
            write(f"content/{e.file}", stand_in(e.name, e.what, e.index), quiet=True)
        scenes.append({"name": e.name, "file": e.file})
        if e.slot is not None:
            levels.append(e)
    write("content/build.json",
          {"comment": "Build index -> scene. The game starts at index 0. Written by scripts/build_list.py.",
           "scenes": scenes}, quiet=True)
    write("game/shared/LevelTable.h", level_table(levels), quiet=True)
    print(f"wrote content/build.json: {len(scenes)} scenes; game/shared/LevelTable.h: {len(levels)} levels")


if __name__ == "__main__":
    main()
