#!/usr/bin/env python3
"""Writes content/scenes/Credits.json: the credits roll (build index 24). The names rise over a
starry sky while the planets rock, stardust twinkles and Nuko drifts by; the black cover fades
out with the music coming up, and 36 s in fades back before the roll moves on (the first time
to the reward level, every later time to the menu: TranslateArriba and the save key
"Creditos").

    python3 scripts/frontend/credits.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "levels"))
from content_writer import write  # noqa: E402

from common import ui  # noqa: E402

LINES = ["Nuko", "", "A journey across four planets", "",
         "Game design", "The Nuko team", "",
         "Programming", "The Nuko team", "",
         "Art", "The Nuko team", "",
         "Music and sound", "The Nuko team", "",
         "Testing", "Everyone who flew the jet pack", "", "",
         "Thank you for playing!"]


objects = [
    {"name": "Camara", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographicSize": 13.5, "background": "#0F0F2E"},
        {"type": "AudioListener"},
        {"type": "AudioSource", "clip": "title", "loop": True, "volume": 0, "playOnAwake": True}]},
    {"name": "Estrellas", "components": [
        {"type": "ParallaxLayer", "sprite": "bg_stars", "factor": 0, "tile": False, "sortingOrder": -30}]},
    # The planets of the journey at the edges, rocking; stardust twinkling between them.
    {"name": "Planeta Verde", "position": [-19, 8, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "planet_world1", "size": [7, 7], "sortingOrder": -10},
        {"type": "RotacionPlanetas", "Angulo": 12, "Tiempo": 6}]},
    {"name": "Planeta Desierto", "position": [19, 6, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "planet_world2", "size": [5, 5], "sortingOrder": -10},
        {"type": "RotacionPlanetas", "Angulo": 10, "Tiempo": 5, "SentidoIzquierda": False}]},
    {"name": "Planeta Robot", "position": [-18, -8, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "planet_world3", "size": [5.5, 5.5], "sortingOrder": -10},
        {"type": "RotacionPlanetas", "Angulo": 8, "Tiempo": 7, "SentidoIzquierda": False}]},
    {"name": "Planeta Final", "position": [18, -8, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "planet_world4", "size": [6, 6], "sortingOrder": -10},
        {"type": "RotacionPlanetas", "Angulo": 14, "Tiempo": 8}]},
]
for i, (x, y, s, v) in enumerate([(-13, 1, 0.9, 2), (12, 1.5, 0.7, -3), (-7, -11, 0.6, 2.5), (8, 11, 0.8, -2),
                                  (21, -1, 0.6, 3), (-22, -2, 0.7, -2.5)]):
    objects.append({"name": f"Polvo {i + 1}", "position": [x, y, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "stardust", "size": [s * 1.4, s * 1.4], "sortingOrder": -5},
        {"type": "rotar", "VelocidadRotacion": v}, {"type": "RandomizeColorSprite", "enabled": False}]})
# Nuko drifting by in his jet pack, bobbing.
objects.append({"name": "Celda Nuko", "position": [-14, -3, 0], "components": [], "children": [
    {"name": "Nuko", "components": [
        {"type": "AnimatedSprite", "size": [3, 3], "defaultClip": "Fly",
         "clips": [{"name": "Fly", "frames": ["nuko_fly_1", "nuko_fly_2"], "fps": 8}]},
        {"type": "MoverPingPong", "ValorHacia": 1.2, "Tiempo": 1.6, "enabled": False}]}]})

# The roll: a screen-space text whose top starts a little under the middle and rises 920 pixels.
objects.append({"name": "TextoCreditos", "position": [640, 400, 0], "components": [
    {"type": "TextLabel", "text": "\n".join(LINES), "screenSpace": True, "size": 34, "outline": 3,
     "align": "centre", "valign": "top", "sortingOrder": 30},
    {"type": "TranslateArriba", "EscenaACargar": 32, "timeOfTravel": 35, "FundidoNegro": "FundidoNegro",
     "AudioJuego": "Camara"}]})
objects.append(ui("FundidoNegro", "ui_black", "centre", (0, 0), (1280, 720), order=90, color=[1, 1, 1, 1]))

write("content/scenes/Credits.json", {"name": "Credits", "objects": objects})
