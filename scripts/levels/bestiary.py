#!/usr/bin/env python3
"""Writes content/scenes/bestiary.json: every enemy kind at once, in motion, in a grid with its
name under it, over a starry sky, with Nuko standing at the left so that aimed shots have a target
(tap the right half of the screen to shoot back).

The scene is not in the build list; open it with

    nuko --store :memory: --scene content/scenes/bestiary.json

(a fresh store, on which Nuko cannot die of the shots that reach him).

Everything a level holds around its run (the hubs, the pools, the HUD, the results panel) comes from
common.level_frame, written out in full: the camera stands still instead of following Nuko, and
the sky and the countdown are taken out, which overrides of the placed frame cannot do.

Keeping the kinds on screen: the templates are placed as they are, tuned through "set" where a
field does it (speeds 0, looping paths in the cell). A kind whose drift speed also sets its bob
(Bit, Bibit) or that moves at a fixed speed (the stardust thrower) rides on a "belt": a parent
that moves the other way at the same speed, so it bobs in place. The fly and the worm are
copied in from their templates (their roots carry no behaviour to "set"). Some kinds still end as
they do in the game: the Tridox charges and is gone about 8 s after it appears, the hopper stops
after its three hops, the Berp after its spring, a shot Sleeper dashes away.
"""
import copy
import json
import math

from common import label, level_frame
from content_writer import source, write

GROUND_Y = -8.0
NUKO_X = -21.0


def template(name):
    with open(source(f"content/templates/{name}.json")) as f:
        return json.load(f)


objects = []


def name_label(text, x, y):
    """A world-space name under a cell."""
    objects.append({"name": f"Nombre {text}", "position": [x, y, 0], "components": [
        {"type": "TextLabel", "text": text, "size": 17, "outline": 3, "sortingOrder": 30}]})


def place(tmpl, x, y, name=None, set=None, label_text=None, label_dy=-1.9, named=True):
    o = {"template": tmpl, "name": name or tmpl, "position": [x, y, 0]}
    if set:
        o["set"] = set
    objects.append(o)
    if named:
        name_label(label_text or tmpl, x, y + label_dy)
    return o


def inline(tmpl, name, x, y, fields=None):
    """The template's object tree copied into the scene, with `fields` ({"Class": {field: value}})
    merged into its root's components."""
    o = copy.deepcopy(template(tmpl))
    o.pop("comment", None)
    o["name"] = name
    o["position"] = [x, y, 0]
    for comp in o.get("components", []):
        comp.update((fields or {}).get(comp["type"], {}))
    objects.append(o)
    return o


def on_belt(tmpl, x, y, belt_speed, name=None, set=None, label_text=None):
    """The template placed on a parent moving right at belt_speed (left when negative), so a
    kind that drifts the other way at that speed stays where it is."""
    child = {"template": tmpl, "name": name or tmpl, "position": [0, 0, 0]}
    if set:
        child["set"] = set
    objects.append({"name": f"Cinta {name or tmpl}", "position": [x, y, 0],
                    "components": [{"type": "SampleMover", "velocity": [belt_speed, 0, 0]}], "children": [child]})
    name_label(label_text or tmpl, x, y - 1.9)


def loop_path(x, y, rx, ry, n=8):
    """A closed loop of world points round (x, y), starting and ending on its right."""
    pts = []
    for i in range(n + 1):
        a = 2 * math.pi * i / n
        pts.append([round(x + rx * math.cos(a), 3), round(y + ry * math.sin(a), 3), 0])
    return pts


# ---- the ground Nuko stands on, the full width of the view
objects.append({"name": "Suelo", "tag": "Suelo", "position": [-26, GROUND_Y, 0], "components": [
    {"type": "BoxCollider", "size": [52, 6], "offset": [26, -3, 0]},
    {"type": "TiledSprite", "sprite": "ground_world1_fill", "topSprite": "ground_world1_top", "size": [52, 6.5],
     "tileSize": [2, 2], "pivot": [0, 1], "sortingOrder": 2}]})

COLS = [-14.5, -8.3, -2.1, 4.1, 10.3, 16.5, 22.0]

# ---- top row: the flyers
ROW = 7.8  # low enough to keep clear of the HUD at the top left
# Bit bobs from where it starts upwards (by 2 x height / its bob rate), so it starts a little low.
on_belt("Bit", COLS[0], ROW - 0.5, 2, set={"Bit": {"speed": 2, "height": 0.8}})
on_belt("Bibit", COLS[1], ROW, 1.5, set={"Bibit": {"Speed": 1.5, "height": 0.8, "DirectionalShoot": True, "TimeShoot": 2.5}})
place("Bibop", COLS[2], ROW, set={"Bibop": {"Waypoints": loop_path(COLS[2], ROW, 1.4, 0.8), "TimeMove": 3,
                                             "TipoLoop": "loop", "ProyectileVelocity": 10}})
place("Mosquito", COLS[3], ROW, set={"Mosquito": {"speed": 0, "randomY": [-1, 1]}})
place("FloatBit", COLS[4], ROW - 0.4, set={"FloatBit": {"TimeShoot": 2}})
place("Grousho", COLS[5], ROW, set={"Grousho": {"Speed": 0}})
place("MrCrooper", COLS[6], ROW, set={"MrCrooper": {"speed": 0, "ProyectileVelocity": 10}})

# ---- second row
ROW = 3.6
place("Tridox", COLS[0], ROW, set={"Tridox": {"speed": 0}})
place("JellyBit", COLS[1], ROW, set={"JellyBit": {"Waypoints": [[COLS[1] + 1, ROW + 0.8, 0], [COLS[1] - 1, ROW - 0.8, 0]],
                                                   "TiempoPath": 2, "TipoLoop": "pingPong", "AnimacionPath": "easeInOutSine",
                                                   "TimeShoot": 2.4, "proyectilevelocity": 6}})
place("EnemigoC", COLS[2], ROW, set={"Enemigos": {"isChasing": False, "speed": 0, "stopswhenshoot": True,
                                                  "stopswhenshoottime": 2, "proyectilevelocity": 10}})
place("Artefacto", COLS[3], ROW, set={"Artefacto": {"TimeShoot": 2.2, "proyectilevelocity": 10}})
place("HermiteTween", COLS[4], ROW - 0.9, set={"HermiteTween": {"Altura": 0.6, "Velocidad": 0}}, label_dy=-1.0)

# ---- third row: meteors, the thrower and the crown
ROW = -1.8
# Meteors: a plain one with the Sleeper asleep on it, one flying a loop, the diamond one spinning.
# (The meteor is copied in rather than placed: a reference given through "set" is looked for
# inside the template, where the Sleeper is not.)
place("Sleeper", COLS[0], ROW + 0.3, set={"Sleeper": {"IsMeteoro": True}}, named=False)
inline("Meteorito", "Meteorito Sleeper", COLS[0], ROW - 0.6,
       {"ManejadorSaludMeteorito": {"IsSleeper": True, "ScriptSleeper": "Sleeper"}})
name_label("Meteorito + Sleeper", COLS[0], ROW - 2.2)
place("MeteoritoMove", COLS[1], ROW, set={"MeteoritoMove": {"Waypoints": loop_path(COLS[1], ROW, 1.2, 0.8, 10),
                                                             "TimeMove": 5, "TipoLoop": "loop"}})
place("MeteoritoDiamante", COLS[2], ROW, set={"MeteoritoDiamante": {"Velocidad": 0}})
on_belt("LanzadorStardust", COLS[3], ROW, -5, label_text="LanzadorStardust")
# The crown pickup floats off to the right in the game; here one bobs in place (its own flight
# is seen when the crowned BonkerFly is shot down).
objects.append({"name": "Cinta Corona", "position": [COLS[4], ROW + 0.2, 0],
                "components": [{"type": "SampleMover", "velocity": [1, 0, 0]}], "children": [
    {"name": "Corona (muestra)", "components": [
        {"type": "AnimatedSprite", "clips": [{"name": "Brillar", "frames": ["pickup_crown_1", "pickup_crown_2"], "fps": 4}],
         "defaultClip": "Brillar", "size": [1.6, 1.6], "sortingOrder": 8},
        {"type": "Oscilacion", "speed": 1, "height": 0.8}]}]})
name_label("Corona", COLS[4], ROW - 1.7)

# ---- on the ground: the hoppers, the spring and the fly
place("BoteTween", COLS[0], GROUND_Y, set={"BoteTween": {"Velocidad": 0, "Altura": [0.6, 0.8, 1.0], "ProyectileVelocity": 10}},
      label_dy=-1.0)
place("BoteNormal", COLS[1], GROUND_Y, set={"BoteNormal": {"Velocidad": 0, "Altura": 1.0}}, label_dy=-1.0)
place("BerpTween", COLS[2], GROUND_Y, set={"BerpTween": {"Velocidad": 0, "Altura": 1.5, "ProyectileVelocity": 10}},
      label_dy=-1.0)

# The fly, copied in from its template so that it can be told to stay (Speed 0), with its
# mosquitoes on a tighter ring, and crowned: shoot it down to see the crown drop.
FLY = (7.2, -5.3)
bonker = copy.deepcopy(template("BonkerFly"))
bonker.pop("comment", None)
bonker["position"] = [FLY[0], FLY[1], 0]
for c in bonker["children"]:
    if c["name"] == "MoscaBonker":
        for comp in c["components"]:
            if comp["type"] == "BonkerFly":
                comp["Speed"] = 0
            if comp["type"] == "ManejadorSaludBonkerFly":
                comp.update({"IsCorona": True, "SpriteCorona": "CoronaBonker", "PrefabItem": "Corona"})
        c["children"] = [{"name": "CoronaBonker", "position": [-0.85, 0.7, 0], "rotation": [0, 0, 12], "components": [
            {"type": "SpriteRenderer", "sprite": "crown_worn", "size": [1.1, 0.83], "pivot": [0.5, 0.04], "sortingOrder": 7}]}]
    else:
        x, y = c["position"][:2]
        c["position"] = [x * 0.84, y * 0.84, 0]
objects.append(bonker)
name_label("BonkerFly + Mosquitos", FLY[0], GROUND_Y - 1.0)

# The worm, copied in, has the right third to itself: with speed -0.9 its crawl forward while
# the head is turned up or down makes up for the slow drift back while it points ahead, so it
# swims up and down (8 units) in place.
gusano = copy.deepcopy(template("Gusano"))
gusano.pop("comment", None)
gusano["position"] = [21.0, -6.6, 0]
for c in gusano["children"]:
    if c["name"] == "Cabeza":
        for comp in c["components"]:
            if comp["type"] == "Gusano":
                comp["speed"] = -0.9
objects.append(gusano)
name_label("Gusano", 21.0, GROUND_Y - 1.0)

objects.append(label("Titulo", "Bestiary", (1180, 40), size=26, order=40))

# A gallery outside the build list: it keeps one of the spare slots.
scene = level_frame("Bestiary", "world1", "world1", objects, slot=18, index=1, next_index=1)

# A still camera over the grid and a starry sky instead of the world's parallax layers.
front = []
for o in scene["objects"]:
    n = o.get("name")
    # No countdown over the exhibits: it still counts (and sounds), but nothing shows it.
    if n in ("Cielo", "Colinas lejanas", "Colinas cercanas", "CountDownText"):
        continue
    if n == "CamaraNuko":
        o["position"] = [0, 2, -10]
        o["components"] = [c for c in o["components"] if c["type"] != "ScrollAutomaticoNuevo"]
        for c in o["components"]:
            if c["type"] == "Camera":
                c["background"] = "#0F0F2E"
        front.append(o)
        front.append({"name": "Estrellas", "components": [
            {"type": "ParallaxLayer", "sprite": "bg_stars", "factor": 0, "tile": False, "sortingOrder": -30}]})
        continue
    if o.get("template") == "Nuko":
        o["position"] = [NUKO_X, GROUND_Y, 0]
        o["set"] = {"ControlNukoIphone": {"Velocidad": 0}}
    front.append(o)
scene["objects"] = front

write("content/scenes/bestiary.json", scene)
