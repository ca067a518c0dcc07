#!/usr/bin/env python3
"""Writes content/build.json, the build list, from the table below, and a short stand-in scene
for every entry whose scene is not made yet (content/scenes/provisional/).

A stand-in says on screen what will be there and goes on after a few seconds or at a tap (a
cutscene to the scene after it, anything else to the menu); `nuko check` lists each one as a warning. When a scene is made, give its row the file and
run this script again.
"""
from content_writer import write

# (build index, scene name, file under content/ or None for a stand-in, what it is)
BUILD_LIST = [
    (0, "Loading", "scenes/Loading.json", "the loading scene"),
    (1, "MainScene", "scenes/MainScene.json", "title, galaxy map, level lists"),
    (2, "PrimeraVez", "scenes/PrimeraVez.json", "the first-start title card"),
    (3, "ArrivalWorld1", None, "Arrival on the green planet"),
    (4, "Nivel101", "scenes/Nivel101.json", "world 1, level 1"),
    (5, "Nivel102", "scenes/Nivel102.json", "world 1, level 2"),
    (6, "IntroBoss01", None, "The first boss appears"),
    (7, "Nivel103", None, "World 1 boss"),
    (8, "Interlude1", None, "Flight to the desert planet"),
    (9, "ArrivalWorld2", None, "Arrival on the desert planet"),
    (10, "Nivel201", None, "World 2, level 1: sandstorms"),
    (11, "Nivel202", None, "World 2, level 2"),
    (12, "IntroBoss02", None, "The desert boss appears"),
    (13, "Nivel203", None, "World 2 boss"),
    (14, "Interlude2", None, "Flight to the robot planet"),
    (15, "ArrivalWorld3", None, "Arrival on the robot planet"),
    (16, "Nivel301", None, "World 3, level 1"),
    (17, "Nivel302", None, "World 3, level 2"),
    (18, "IntroBoss03_01", None, "The robot boss appears"),
    (19, "Nivel303", None, "World 3 boss"),
    (20, "IntroBoss03_02", None, "Chase through space"),
    (21, "Interlude3", None, "The boss flight"),
    (22, "IntroBoss03_03", None, "The final robot"),
    (23, "Nivel304", None, "World 3 final boss"),
    (24, "Credits", None, "Credits"),
    (25, "ArrivalWorld4", None, "Arrival on the final planet"),
    (26, "Nivel401", None, "World 4, level 1"),
    (27, "Nivel402", None, "World 4, level 2"),
    (28, "Nivel403", None, "World 4, level 3"),
    (29, "IntroBoss04", None, "The last boss appears"),
    (30, "Nivel404", None, "World 4 boss"),
    (31, "Epilogue", None, "The end of the journey"),
    (32, "NivelReward", None, "The reward level"),
]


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


def main():
    scenes = []
    for index, name, file, what in BUILD_LIST:
        assert index == len(scenes), f"build index {index} is out of order"
        if file is None:
            file = f"scenes/provisional/{name}.json"
            write(f"content/{file}", stand_in(name, what, index), quiet=True)
        scenes.append({"name": name, "file": file})
    write("content/build.json",
          {"comment": "Build index -> scene. The game starts at index 0. Written by scripts/build_list.py.",
           "scenes": scenes}, quiet=True, indent=2)
    print(f"wrote content/build.json: {len(scenes)} scenes")


if __name__ == "__main__":
    main()
