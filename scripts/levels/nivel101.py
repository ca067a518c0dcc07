#!/usr/bin/env python3
"""Writes content/scenes/Nivel101.json, the first level of world 1, from the layout below.

The level is laid out in runs of ground, pits, platforms, hazards and pickups along x (Nuko
runs right at 15 units/s: 1350 units is about 90 seconds). Edit the layout, run this script,
and check the result with `nuko check` and a headless run with screenshots.
"""
import json
import os

GROUND_Y = -8.0        # surface of the ordinary ground
PIT_FLOOR_Y = -11.0    # pits never let Nuko out of the level: they hold spikes on a floor
CEILING_Y = 16.0       # an invisible lid keeps him inside the view (the view's top is 15.5)
END_X = 1350.0

objects = []
stardust_count = 0


def obj(name, position, components=(), tag=None, children=(), active=True, **extra):
    o = {"name": name, "position": list(position), "components": list(components)}
    if tag:
        o["tag"] = tag
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    o.update(extra)
    objects.append(o)
    return o


def ground(x0, x1, top=GROUND_Y, depth=None, visible=True):
    """A block of ground from x0 to x1 whose walkable top is at `top`."""
    bottom = PIT_FLOOR_Y - 3 if depth is None else top - depth
    w, h = x1 - x0, top - bottom
    comps = [{"type": "BoxCollider", "size": [w, h], "offset": [w / 2, -h / 2, 0]}]
    if visible:
        comps.append({"type": "TiledSprite", "sprite": "ground_world1_fill", "topSprite": "ground_world1_top",
                      "size": [w, h + 0.5], "tileSize": [2, 2], "pivot": [0, 1], "sortingOrder": 2})
    return obj(f"Suelo {x0:g}", (x0, top, 0), comps, tag="Suelo")


def pit(x0, x1):
    """A gap in the ground: a low floor with spikes all along it."""
    ground(x0, x1, PIT_FLOOR_Y, depth=3)
    x = x0 + 1.2
    while x + 1.2 <= x1:
        spike(x, PIT_FLOOR_Y)
        x += 2.4


def platform(x, y, width=4.0):
    """A floating platform centred at x with its walkable top at y."""
    return obj(f"Plataforma {x:g}", (x, y, 0), [
        {"type": "BoxCollider", "size": [width, 0.8], "offset": [0, -0.4, 0]},
        {"type": "SpriteRenderer", "sprite": "platform_world1", "size": [width, width / 4], "pivot": [0.5, 0.9],
         "sortingOrder": 3},
    ], tag="Suelo")


def spike(x, y=GROUND_Y):
    return objects.append({"template": "Pincho", "name": f"Pincho {x:g}", "position": [x, y, 0]})


def stardust(x, y):
    global stardust_count
    stardust_count += 1
    objects.append({"template": "Stardust", "name": f"Stardust {stardust_count}", "position": [x, y, 0]})


def stardust_row(x0, y, n, step=2.0):
    for i in range(n):
        stardust(x0 + i * step, y)


def stardust_arc(x0, x1, base, height, n):
    for i in range(n):
        t = i / (n - 1)
        stardust(x0 + (x1 - x0) * t, base + height * 4 * t * (1 - t))


def place(template, x, y, name=None, set=None):
    o = {"template": template, "name": name or f"{template} {x:g}", "position": [x, y, 0]}
    if set:
        o["set"] = set
    objects.append(o)


def lava_pit(x0, x1):
    """A gap whose floor is lava that rises into view as Nuko comes."""
    ground(x0, x1, PIT_FLOOR_Y - 1, depth=3, visible=False)
    x = x0 + 2
    while x + 2 <= x1:
        place("Lava", x, PIT_FLOOR_Y + 0.2)
        x += 4


def heart(x, y):
    objects.append({"template": "CorazonExtra", "name": f"Corazon {x:g}", "position": [x, y, 0]})


# ---- the run ------------------------------------------------------------------------------

# A calm start: ground, a first row of stardust to learn the jet pack on.
ground(-40, 120)
stardust_row(40, -6.4, 5)

# The first pit, with an arc of stardust over it.
pit(120, 132)
stardust_arc(117, 135, -5, 6, 4)

ground(132, 330)
spike(160)
platform(182, -3)
stardust_row(179, -1.6, 3, 1.6)
spike(205)
spike(207.4)
# A staircase of platforms up to a high pair.
platform(250, -3)
platform(262, 1.5)
platform(274, 6)
stardust(250, -1.5)
stardust(262, 3)
stardust(274, 7.5)
stardust(284, 10)

pit(330, 346)
stardust_arc(327, 349, -4, 8, 5)

ground(346, 470)
heart(378, -5)
stardust_row(395, -6.4, 2, 3)
place("BolaPinchos", 430, -1)
stardust(430, 5)
spike(455)

# A raised shelf: fly up to stay on it.
ground(470, 560, top=-4.5)
stardust_row(482, -2.9, 2, 4)
spike(510, -4.5)
stardust_row(525, 3, 2, 3)

ground(560, 680)
place("PinchoEmpuje", 600, GROUND_Y)
place("Almohadilla", 640, GROUND_Y)
stardust_row(636, -4, 2, 4)

pit(680, 700)
stardust_arc(677, 703, -3, 9, 5)

# Spikes along the ground with platforms to hop over them.
ground(700, 860)
for x in (720, 722.4, 724.8, 727.2, 738, 740.4, 742.8, 745.2):
    spike(x)
platform(724, -3.5)
platform(741.5, -2)
stardust(722, -2)
stardust(726, -2)
stardust(740, -0.5)
heart(790, -4)
stardust_row(810, 0, 2, 4)

ground(860, 1000)
for i, (x, y) in enumerate([(880, 4), (886, 8), (892, 11), (898, 8), (904, 4)]):
    stardust(x, y)
spike(930)
spike(960)
spike(962.4)

lava_pit(1000, 1016)
stardust_arc(998, 1016, -4, 7, 3)

ground(1016, 1200)
spike(1050)
stardust(1070, -5)
spike(1100)
platform(1120, -1)
place("BloqueHierro", 1135, GROUND_Y + 1)
platform(1170, 4)
place("PinchoTecho", 1170, 3.2)
stardust(1120, 0.8)
spike(1150)
spike(1152.4)

ground(1200, END_X + 60)

# The first wave: bugs that fly in bobbing, meteors to shoot, and pickups to try the weapons.
for x, y in [(150, -6.5), (225, -6.5), (300, 1), (365, -6.5), (372, -1), (520, -3), (590, -6.5), (700, 4),
             (780, -6.5), (840, 1), (930, -6.5), (1060, -6.5), (1110, -1), (1190, -6.5), (1240, -6.5)]:
    # Three pistol shots bring a bug of the first level down.
    place("Bit", x, y, set={"ManejadorSaludBit": {"Salud": 30}})
for x, y in [(200, 5), (318, 9), (455, 6), (620, 7), (800, 8), (950, 9), (1080, 7)]:
    place("Meteorito", x, y)
place("ItemArma", 240, 2)
place("ItemComplemento", 410, -2)
place("ItemArma", 760, 4)
place("ItemArma", 1040, 1)
place("Blanco", 660, GROUND_Y)

# The close: the camera stops, Nuko walks through the gate into the level end and a wall.
obj("PrepararFinal", (END_X - 18, 0, 0), [
    {"type": "BoxCollider", "size": [1, 40], "isTrigger": True},
    {"type": "PrepararFinal"},
])
obj("Meta", (END_X, GROUND_Y, 0), [
    {"type": "SpriteRenderer", "sprite": "prop_finish_gate", "size": [5, 7.5], "pivot": [0.5, 0], "sortingOrder": 1},
])
obj("FinEscena", (END_X + 2, 0, 0), [
    {"type": "BoxCollider", "size": [1, 40], "isTrigger": True},
    {"type": "Final"},
])
obj("Muro final", (END_X + 6, GROUND_Y, 0), [{"type": "BoxCollider", "size": [2, 30], "offset": [1, 15, 0]}], tag="Suelo")
obj("Techo", (END_X / 2, CEILING_Y, 0), [{"type": "BoxCollider", "size": [END_X + 200, 4], "offset": [0, 2, 0]}],
    tag="Suelo")

assert stardust_count == 50, f"Nivel101 must hold exactly 50 stardust, it holds {stardust_count}"

# ---- everything else: camera, hubs, HUD, panels -------------------------------------------
from common import level_frame  # noqa: E402

scene = level_frame("Nivel101", music="world1", world="world1", objects=objects)
out = os.path.join(os.path.dirname(__file__), "..", "..", "content", "scenes", "Nivel101.json")
with open(out, "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
print(f"wrote {os.path.normpath(out)}: {len(scene['objects'])} objects, {stardust_count} stardust")
