#!/usr/bin/env python3
"""Writes content/scenes/PruebaCrono.json: a boss-style arena where the level timer runs down
from 20 seconds over Nuko's head. At 0 he dies and the death panel comes up."""
from common import label, level_scene
from content_writer import write

objects = [
    {"name": "Suelo", "tag": "Suelo", "position": [-40, -8, 0], "components": [
        {"type": "BoxCollider", "size": [3000, 6], "offset": [1500, -3, 0]},
        {"type": "TiledSprite", "sprite": "ground_world1_fill", "topSprite": "ground_world1_top",
         "size": [3000, 6.5], "tileSize": [2, 2], "pivot": [0, 1], "sortingOrder": 2}]},
    {"name": "Techo", "tag": "Suelo", "position": [1000, 16, 0], "components": [
        {"type": "BoxCollider", "size": [3000, 4], "offset": [0, 2, 0]}]},
    label("Crono", "20", (640, 600), size=48, order=45, more=[
        {"type": "Cronometro", "seconds": 20, "CuentaAtras": "countdown"}]),
    label("Explicacion", "The timer runs out at 0", (640, 560), size=22, order=45),
]
# A test arena outside the build list: it keeps one of the spare slots.
scene = level_scene("PruebaCrono", music="world1", world="world1", objects=objects, slot=18, index=1, next_index=1,
                    frame="MarcoJefe")
write("content/scenes/PruebaCrono.json", scene)
