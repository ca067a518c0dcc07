#!/usr/bin/env python3
"""Writes content/scenes/efectos.json: the effects gallery, every small effect behaviour of the
game in motion in a grid, each with its name under it, over a starry sky; along the bottom a
stand-in Nuko walks the floor props (the coin, the button and the door it opens, the deadly door).

The scene is not in the build list; open it with

    nuko --store :memory: --scene content/scenes/efectos.json

A few effects play once and are done (a light that comes on, the level name that fades in and
out, a pop, a late prop, a rising score); the rest keep moving. The drag aid follows the mouse,
the keyboard rig turns its arrow with D and A and jumps on the fire key, the button pops its
stardust by pointer, key or pad. The credits roll lives in the Credits scene.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from content_writer import write  # noqa: E402

from common import label, ui  # noqa: E402

PPU = 20.0                  # pixels per world unit: the camera sees 64 x 36 units
COLS = [-28 + 8 * i for i in range(8)]
ROWS = [12.6, 6.8, 1.0, -4.8, -10.6]
FLOOR = -15.2               # the walkway's surface

objects = [
    {"name": "Camara", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographicSize": 18, "background": "#0F0F2E"}]},
    {"name": "Estrellas", "components": [
        {"type": "ParallaxLayer", "sprite": "bg_stars", "factor": 0, "tile": False, "sortingOrder": -30}]},
    label("Titulo", "Effects gallery", (640, 708), size=20, order=40),
]


def px(x, y):
    """Screen pixels (y up, from the bottom left) of a world point."""
    return [round(640 + x * PPU), round(360 + y * PPU)]


def name(text, x, y, dy=-2.5):
    objects.append({"name": f"Nombre {text}", "position": [x, y + dy, 0], "components": [
        {"type": "TextLabel", "text": text, "size": 14, "outline": 3, "sortingOrder": 30}]})


def sprite(sprite_name, size, order=5, pivot=None, kind="SpriteRenderer", enabled=True, color=None):
    c = {"type": kind, "sprite": sprite_name, "size": list(size), "sortingOrder": order}
    if pivot:
        c["pivot"] = list(pivot)
    if not enabled:
        c["enabled"] = False
    if color:
        c["color"] = color
    return c


def anim(frames, size, fps=6, order=5, pivot=None):
    c = {"type": "AnimatedSprite", "size": list(size), "sortingOrder": order, "defaultClip": "Mover",
         "clips": [{"name": "Mover", "frames": frames, "fps": fps}]}
    if pivot:
        c["pivot"] = list(pivot)
    return c


def prop(obj_name, x, y, components, children=None, scale=None, tag=None):
    o = {"name": obj_name, "position": [x, y, 0], "components": components}
    if children:
        o["children"] = children
    if scale:
        o["scale"] = scale
    if tag:
        o["tag"] = tag
    objects.append(o)
    return o


def seen(behaviour):
    """A behaviour that is on only while seen starts off, as the scenes place it."""
    return dict(behaviour, enabled=False)


def cell(col, row):
    return COLS[col], ROWS[row]


# ---- movers and rotators

x, y = cell(0, 0)
prop("Celda MoverPingPong", x, y - 0.6, [], children=[
    {"name": "MoverPingPong", "components": [sprite("stardust", (1.6, 1.6)),
                                             seen({"type": "MoverPingPong", "ValorHacia": 1.4, "Tiempo": 1.2})]}])
name("MoverPingPong", x, y)

x, y = cell(1, 0)
prop("AnimarItem", x, y - 1, [sprite("heart_pickup", (1.5, 1.5)), {"type": "AnimarItem"}])
name("AnimarItem", x, y)

x, y = cell(2, 0)
prop("TweenSprite", x, y - 0.7, [sprite("prop_cloud", (3.4, 1.8)),
                                 {"type": "TweenSprite", "ValueY": y + 0.9, "TiempoMovimiento": 1.6,
                                  "TipoLoop": "pingPong", "TiempoDelay": 0.5}])
name("TweenSprite", x, y)


def loop_around(x, y, rx, ry, n=8, laps=3):
    import math
    pts = []
    for i in range(n * laps + 1):
        a = 2 * math.pi * i / n
        pts.append([round(x + rx * math.cos(a), 3), round(y + ry * math.sin(a), 3), 0])
    return pts


x, y = cell(3, 0)
prop("Translate", x + 2.5, y, [sprite("enemy_bibop_1", (1.6, 1.6)),
                               seen({"type": "Translate", "Waypoints": loop_around(x, y, 2.5, 1.1), "TimeMove": 30})])
name("Translate", x, y)

x, y = cell(4, 0)
prop("PruebaInterpolacion", x + 2.5, y, [anim(["enemy_hover_1", "enemy_hover_2"], (1.6, 1.6)),
                                         seen({"type": "PruebaInterpolacion",
                                               "Waypoints": loop_around(x, y, 2.5, 1.1, laps=4)[::-1], "TimeMove": 30})])
name("PruebaInterpolacion", x, y)

x, y = cell(5, 0)
# The curve's points are in the parent's space: a parent at a fifth of the size keeps it in the cell.
prop("Celda MyBezier", x, y + 0.2, [], scale=[0.2, 0.2, 1], children=[
    {"name": "MyBezier", "components": [sprite("enemy_bit_1", (7, 7)),
                                        seen({"type": "MyBezier", "Waypoints": [[0, 0, 0], [9, 2, 0], [-9, 2, 0]]})]}])
name("MyBezier", x, y)

x, y = cell(6, 0)
# Drifting left at 2 a second on a belt that carries it right as fast: it bobs in place.
prop("Cinta Oscilacion", x, y, [{"type": "SampleMover", "velocity": [2, 0, 0]}], children=[
    {"name": "Oscilacion", "components": [sprite("particle_star", (1.4, 1.4), color=[1, 0.85, 0.3, 1]),
                                          {"type": "Oscilacion", "speed": 2, "height": 2}]}])
name("Oscilacion", x, y)

x, y = cell(7, 0)
prop("TranslateCamara", x - 1.5, y, [sprite("prop_cloud", (3, 1.6)), {"type": "TranslateCamara", "Velocidad": 0.12}])
name("TranslateCamara", x, y)

x, y = cell(0, 1)
prop("TranslateIzquierda", x + 1.5, y, [sprite("prop_cloud", (3, 1.6)),
                                        {"type": "BoxCollider", "size": [2, 1, 0]},
                                        {"type": "RigidBody", "isKinematic": True},
                                        {"type": "TranslateIzquierda", "Velocidad": -0.12}])
name("TranslateIzquierda", x, y)

x, y = cell(1, 1)
prop("TranslateSprite", x - 1.2, y - 0.6, [sprite("particle_sparkle", (1.2, 1.2), color=[0.5, 1, 0.9, 1]),
                                          {"type": "TranslateSprite", "Velocidad": 0.1, "Altura": 0.05}])
name("TranslateSprite", x, y)

x, y = cell(2, 1)
prop("TranslateRotate", x - 1.5, y, [sprite("hazard_spike_ball", (1.6, 1.6)),
                                     seen({"type": "TranslateRotate", "Speed": 0.15, "Grados": -70, "Delay": 1})])
name("TranslateRotate", x, y)

x, y = cell(3, 1)
prop("rotar", x, y, [sprite("stardust", (1.8, 1.8)), {"type": "rotar", "VelocidadRotacion": 3}])
name("rotar", x, y)

x, y = cell(4, 1)
prop("RotacionPlanetas", x, y, [sprite("planet_world2", (3.2, 3.2)),
                                {"type": "RotacionPlanetas", "Angulo": 25, "Tiempo": 2}])
name("RotacionPlanetas", x, y)

x, y = cell(5, 1)
prop("RotarHacia", x, y, [sprite("enemy_turret_1", (1.8, 1.8)), {"type": "RotarHacia"}])
name("RotarHacia (at Nuko)", x, y)

x, y = cell(6, 1)
prop("Centro RotateAround", x, y, [sprite("enemy_bonkerfly_1", (1.6, 1.6))])
for i, (dx, dy) in enumerate([(1.8, 0), (-1.8, 0)]):
    prop(f"RotateAround {i + 1}", x + dx, y + dy, [anim(["enemy_mosquito_1", "enemy_mosquito_2"], (0.9, 0.9)),
                                                 {"type": "RotateAround", "ObjectAround": "Centro RotateAround",
                                                  "VariacionDeltaTime": 0.9}])
name("RotateAround", x, y)

x, y = cell(7, 1)
# Thrown sideways, it falls onto its shelf straight down: its x is held.
prop("Repisa Fuerza2D", x, y - 1.6, [sprite("platform_world1", (3, 0.75), pivot=(0.5, 1)),
                                     {"type": "BoxCollider", "size": [3, 0.6, 0], "offset": [0, -0.3, 0]}])
prop("Fuerza2D", x, y + 1.5, [sprite("meteor", (1.2, 1.2)), {"type": "CircleCollider", "radius": 0.5},
                              {"type": "RigidBody", "useGravity": True, "velocity": [6, 0, 0]},
                              {"type": "Fuerza2D"}])
name("Fuerza2D", x, y)

# ---- colour, alpha and scale

x, y = cell(0, 2)
prop("RandomizeColorAnimatedSprite", x, y, [anim(["enemy_jellybit_1", "enemy_jellybit_2", "enemy_jellybit_3"], (1.8, 1.8)),
                                            {"type": "RandomizeColorAnimatedSprite"}])
name("RandomizeColor\nAnimatedSprite", x, y)

x, y = cell(1, 2)
prop("RandomizeColorSprite", x, y, [sprite("stardust", (1.8, 1.8)), {"type": "RandomizeColorSprite"}])
name("RandomizeColorSprite", x, y)

x, y = cell(2, 2)
prop("RandomizeColorLabel", x, y, [{"type": "TextLabel", "text": "NEW RECORD!", "size": 22, "outline": 3,
                                    "sortingOrder": 30}, {"type": "RandomizeColorLabel"}])
name("RandomizeColorLabel", x, y)

x, y = cell(3, 2)
prop("Faro AnimarLuz", x, y - 1.2, [sprite("prop_beacon", (1.2, 1.8), pivot=(0.5, 0))])
prop("AnimarLuz", x, y + 0.2, [sprite("particle_soft", (2.6, 2.6), order=6, color=[1, 0.85, 0.4, 0]),
                               {"type": "AnimarLuz"}])
name("AnimarLuz", x, y)

x, y = cell(4, 2)
# A glow drawn tiny and scaled up: its scale swells by 350 and back.
prop("AnimarLuzIntro", x, y, [sprite("particle_soft", (0.006, 0.006), color=[0.5, 0.9, 1, 0.9]),
                              seen({"type": "AnimarLuzIntro"})], scale=[150, 150, 1])
name("AnimarLuzIntro", x, y)

x, y = cell(5, 2)
prop("CambiarAlphaLabelLevel", x, y, [{"type": "TextLabel", "text": "Level 1-1", "size": 24, "outline": 3,
                                       "color": [1, 1, 1, 0], "sortingOrder": 30},
                                      {"type": "CambiarAlphaLabelLevel"}])
name("CambiarAlphaLabelLevel", x, y)

x, y = cell(6, 2)
objects.append(ui("PingPongUI escala", "ui_star_big", "bottomLeft", px(x, y), (56, 56), order=20,
                  more=[{"type": "PingPongUI", "valorInicial": 0.75, "valorFinal": 1.25, "tipoMovimiento": "escala"}]))
name("PingPongUI (escala)", x, y)

x, y = cell(7, 2)
bx, by = px(x, y)
objects.append(ui("PingPongUI posicionArriba", "ui_icon_stardust", "bottomLeft", (bx, by), (40, 40), order=20,
                  more=[{"type": "PingPongUI", "valorInicial": by - 22, "valorFinal": by + 22,
                         "duracionTransicion": 0.8, "tipoMovimiento": "posicionArriba"}]))
name("PingPongUI\n(posicionArriba)", x, y)

x, y = cell(0, 3)
prop("AutomaticScale", x, y, [sprite("ui_star_big", (2 / 240, 2 / 240)), {"type": "AutomaticScale"}],
     scale=[0.1, 0.1, 1])
name("AutomaticScale", x, y)

x, y = cell(1, 3)
prop("ShakeCamera", x, y, [sprite("ui_padlock", (1.6, 1.6)), {"type": "ShakeCamera", "PosX": 0.25, "PosY": 0.25}])
name("ShakeCamera", x, y)

# ---- appearing, lifetime and props

x, y = cell(2, 3)
prop("ActivarVisible", x, y, [sprite("prop_coin", (1.4, 1.4)), seen({"type": "ActivarVisible"})])
name("ActivarVisible", x, y)

x, y = cell(3, 3)
prop("ActivarVisible1", x, y - 1.2, [
    sprite("prop_beacon", (1.2, 1.8), pivot=(0.5, 0)),
    {"type": "ParticleEmitter", "sprite": "particle_sparkle", "playOnAwake": False, "rate": 8, "speedMin": 0.6,
     "speedMax": 1.4, "direction": 90, "spread": 120, "lifetimeMin": 0.8, "lifetimeMax": 1.4, "startSize": 0.5,
     "endSize": 0.1, "radius": 0.3, "sortingOrder": 7,
     "colorOverLife": [{"time": 0, "color": [1, 0.95, 0.5, 1]}, {"time": 1, "color": [1, 0.6, 0.3, 0]}]},
    {"type": "ActivarVisible1"}])
name("ActivarVisible1", x, y)

x, y = cell(4, 3)
prop("DelayActive", x, y, [sprite("prop_coin", (1.4, 1.4)),
                           {"type": "DelayActive", "tiempoRetardo": 2, "autoDestroy": True, "tiempoDestroy": 3}])
name("DelayActive", x, y)

x, y = cell(5, 3)
prop("DelayRender", x, y, [sprite("prop_cloud", (3, 1.6), enabled=False), {"type": "DelayRender", "TimeDelay": 3}])
name("DelayRender", x, y)

x, y = cell(6, 3)
prop("AutoDestruir", x, y - 1.4, [{"type": "TextLabel", "text": "+100", "size": 20, "outline": 3,
                                   "color": [1, 0.85, 0.24, 1], "sortingOrder": 30},
                                  {"type": "AutoDestruir", "nTime": 1.2}])
name("AutoDestruir", x, y)

x, y = cell(7, 3)
prop("Globo DestroyObjectOnClick", x, y + 0.6, [sprite("stardust", (1.4, 1.4)), {"type": "rotar", "VelocidadRotacion": 2}])
bx, by = px(x, y - 1.1)
objects.append(ui("DestroyObjectOnClick", "ui_button", "bottomLeft", (bx, by), (110, 34), order=25, kind="UiButton",
                  more=[{"type": "DestroyObjectOnClick", "ObjetoDestruir": "Globo DestroyObjectOnClick"}]))
objects.append(label("Texto DestroyObjectOnClick", "Pop it", (bx, by + 3), size=16, order=26))
name("DestroyObjectOnClick", x, y)

# ---- aids for building scenes

x, y = cell(0, 4)
prop("DontDestroyOnLoadScript", x, y, [sprite("ui_sound_on", (1.4, 1.4)), {"type": "DontDestroyOnLoadScript"}])
name("DontDestroyOnLoadScript", x, y)

x, y = cell(1, 4)
prop("ArrastrarObjeto", x, y, [sprite("prop_coin", (1.6, 1.6)), {"type": "ArrastrarObjeto"}])
name("ArrastrarObjeto (drag it)", x, y)

x, y = cell(2, 4)
prop("PruebaLineRender", x - 3.4, y, [{"type": "PruebaLineRender"}], scale=[0.72, 0.72, 1])
name("PruebaLineRender", x + 0.8, y)

x, y = cell(4, 4)
prop("Suelo RotarDireccion", x, y - 1.6, [sprite("platform_world1", (4, 1), pivot=(0.5, 1)),
                                          {"type": "BoxCollider", "size": [4, 0.8, 0], "offset": [0, -0.4, 0]}])
prop("RotarDireccion", x - 1, y, [sprite("nuko_idle_1", (1.6, 1.6)), {"type": "CharacterController", "radius": 0.5,
                                                                       "height": 1.4},
                                   {"type": "RotarDireccion", "ObjetoRotacion": "Flecha RotarDireccion"}])
prop("Flecha RotarDireccion", x + 1.2, y, [sprite("shot_pistol", (1.4, 0.7))])
name("RotarDireccion (D, A, fire)", x, y)

x, y = cell(6, 4)
for i, (dx, dy, sel) in enumerate([(-3, -0.5, False), (0, 0.8, True), (3, -0.5, False)]):
    nxt = f"Waypoint {i + 2}" if i < 2 else None
    prop(f"Waypoint {i + 1}", x + dx, y + dy, [dict({"type": "DibujadorWaypoints", "Seleccionado": sel,
                                                     "sortingOrder": 4}, **({"Siguiente": nxt} if nxt else {}))])
name("DibujadorWaypoints", x, y)

# ---- the walkway: a stand-in Nuko walks over the floor props

objects.append({"name": "Suelo", "position": [-32, FLOOR, 0], "components": [
    {"type": "TiledSprite", "sprite": "ground_world1_fill", "topSprite": "ground_world1_top", "size": [64, 2],
     "tileSize": [2, 2], "pivot": [0, 1], "sortingOrder": 2}]})
prop("Nuko", -30, FLOOR, [anim(["nuko_walk_1", "nuko_walk_2", "nuko_walk_3", "nuko_walk_4"], (2.5, 2.5), fps=10,
                              pivot=(0.5, 0)),
                         {"type": "BoxCollider", "size": [1, 2, 0], "offset": [0, 1, 0]},
                         {"type": "Translate", "Waypoints": [[-29.9, FLOOR, 0], [30, FLOOR, 0]], "TimeMove": 20}],
     tag="Player")
objects.append(label("Nombre Nuko", "Translate (a stand-in Nuko)", (20, 22), size=14, align="left", order=31))

prop("DestruirMoneda", -20, FLOOR + 1.2, [sprite("prop_coin", (1.2, 1.2)), {"type": "AnimarItem"},
                                          {"type": "BoxCollider", "size": [1, 1, 0], "isTrigger": True},
                                          {"type": "AudioSource"},
                                          {"type": "DestruirMoneda", "Sonido": "stardust"}])
name("DestruirMoneda", -20, FLOOR, dy=-1.0)

prop("Puerta", -4, FLOOR, [sprite("prop_door", (1, 3), pivot=(0.5, 0)),
                           {"type": "DesactivarPuerta", "ValueY": FLOOR + 3.6}])
name("DesactivarPuerta", -4, FLOOR, dy=-1.0)
prop("BotonPuerta", -10, FLOOR, [sprite("prop_floor_button", (1.5, 0.7), pivot=(0.5, 0)),
                                 {"type": "BoxCollider", "size": [1.4, 1, 0], "offset": [0, 0.5, 0], "isTrigger": True},
                                 {"type": "BotonPuerta", "ScriptPuerta": "Puerta", "ClipDesactivarPuerta": "metal"}])
name("BotonPuerta", -10, FLOOR, dy=-1.0)

prop("ManejadorPuerta", 14, FLOOR, [sprite("prop_laser_door", (1, 3.25), pivot=(0.5, 0)),
                                    {"type": "BoxCollider", "size": [0.6, 3, 0], "offset": [0, 1.5, 0], "isTrigger": True},
                                    seen({"type": "ManejadorPuerta", "ClipArmaRayo": "zap"})])
name("ManejadorPuerta", 14, FLOOR, dy=-1.0)

write("content/scenes/efectos.json", {"name": "Efectos", "objects": objects})
