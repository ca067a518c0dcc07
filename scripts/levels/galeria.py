#!/usr/bin/env python3
"""Writes content/scenes/Galeria.json: every clip of Nuko in his three suits, and the props,
hazards and pickups of world 1, side by side, for looking at the art."""
import json

from common import label
from content_writer import source, write

with open(source("content/templates/Nuko.json")) as f:
    nuko = json.load(f)
clips = {c["name"]: c for c in nuko["components"][1]["clips"]}
rows = [
    ["Walk", "Fly", "Fall", "Idle", "Die", "DesiertoWalk", "IdleBurbuja"],
    ["WalkRobot", "FlyRobot", "FallRobot", "IdleRobot"],
    ["WalkMosca", "FlyMosca", "FallMosca", "IdleMosca"],
]
objects = [{"name": "Camara", "position": [0, 0, -10], "components": [
    {"type": "Camera", "orthographicSize": 13.5, "background": "#2A2F5B"}]},
    {"name": "Estrellas", "components": [{"type": "ParallaxLayer", "sprite": "bg_stars", "factor": 0, "tile": False,
                                           "sortingOrder": -30}]},
    label("Titulo", "Nuko: clips and props", (640, 690), size=34)]
for r, row in enumerate(rows):
    y = 8 - r * 7
    for i, name in enumerate(row):
        x = -19 + i * 6.3
        c = dict(clips[name])
        c["loop"] = True
        objects.append({"name": name, "position": [x, y, 0], "components": [
            {"type": "AnimatedSprite", "size": [4, 4], "pivot": [0.5, 0], "defaultClip": name, "clips": [c]}]})
        px = 640 + x * 720 / 27
        py = 360 + (y - 0.9) * 720 / 27
        objects.append(label(f"Nombre {name}", name, (px, py), size=18))
props = [("hazard_spikes", 3, 1.5), ("hazard_spike_ball", 2.5, 2.5), ("heart_pickup", 2, 2), ("stardust", 2, 2),
         ("prop_climb_pad", 4, 1), ("prop_metal_block", 2.5, 2.5), ("prop_magnet", 2.5, 2.5),
         ("nuko_weapon_hand", 2, 2), ("nuko_sidegun", 2, 2), ("platform_world1", 4, 1)]
for i, (sprite, w, h) in enumerate(props):
    objects.append({"name": sprite, "position": [-20 + i * 4.4, -11, 0], "components": [
        {"type": "SpriteRenderer", "sprite": sprite, "size": [w, h], "pivot": [0.5, 0]}]})
scene = {"name": "Galeria", "objects": objects}
write("content/scenes/Galeria.json", scene)
