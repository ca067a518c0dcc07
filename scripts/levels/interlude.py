#!/usr/bin/env python3
"""Writes the flight stages "Interlude1" (world 1 to the desert planet) and "Interlude2" (the
desert to the robot planet): Nuko's ship flies right through space between a floor and a ceiling
it cannot leave, through rings that refill its fuel, award a star and give a burst of speed,
past meteors that cost fuel, collecting stardust. The stage ends when the fuel is gone.

A stage is laid out along a safe line: a smooth curve through the middle of every ring, climbing
or diving at most as steeply as the ship can. Meteors never sit on it (nor sweep across it when
they bob), so every ring can be reached and every meteor dodged; away from it they thicken as the
stage goes on, and later they bob up and down. Stardust runs along the line between the rings,
and at some rings a group waits just past the ring on the other lane: take the ring and the group
is gone (`DesactivarAro`), or skip the ring for it. The rings count 1 to 3 along the stage (the
results are rated by the last one passed). Interlude2 has a speed pickup two thirds of the way:
the ship flies at 60 from there.

    python3 scripts/levels/interlude.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import label  # noqa: E402
from content_writer import write  # noqa: E402
from build_list import entry  # noqa: E402
from flight_frame import flight_scene  # noqa: E402

FLOOR_Y, CEILING_Y = -10.5, 10.5     # the band the ship flies in (the HUD is above the ceiling)
SAFE_LOW, SAFE_HIGH = -7.5, 7.5      # where the safe line may go
CLEAR = 3.6                          # no meteor this close to the safe line
SHIP_SPEED = 20                      # before the first ring; 30 after it
RING_HALF_HEIGHT = 2.6               # the ring's trigger, either side of its middle


def stage_objects(name, rings, meteors, length, seed, title, music, fuel, speed_item_x=None, warm=False):
    """The scene of one flight stage (see the module's comment): the ship and its camera, the
    flight frame, then the run."""
    rng = random.Random(seed)

    # ---- the safe line: a height at every ring, eased between them
    ring_xs, x = [], 60.0
    for i in range(rings):
        ring_xs.append(x)
        x += rng.uniform(260, 320) if (speed_item_x is None or x < speed_item_x) else rng.uniform(480, 560)
    heights = [0.0] + [rng.uniform(SAFE_LOW + 1, SAFE_HIGH - 1) for _ in ring_xs[1:]]
    knots = [(0.0, 0.0)] + list(zip(ring_xs, heights)) + [(length, 0.0)]

    def safe(px):
        for (x0, y0), (x1, y1) in zip(knots, knots[1:]):
            if x0 <= px <= x1:
                t = (px - x0) / (x1 - x0)
                return y0 + (y1 - y0) * (0.5 - 0.5 * math.cos(math.pi * t))
        return 0.0

    objects = []
    groups = []

    # ---- rings: numbers 1, 2, 3 in thirds
    for i, (rx, ry) in enumerate(zip(ring_xs, heights)):
        number = 1 + (3 * i) // rings
        ring = {
            "id": f"aro{i}", "name": f"Aro{i + 1}", "position": [round(rx, 2), round(ry, 2), 0],
            "components": [
                {"type": "SpriteRenderer", "sprite": "ring_back", "size": [2.4, 7.5], "sortingOrder": 8},
                {"type": "BoxCollider", "size": [1, RING_HALF_HEIGHT * 2], "isTrigger": True},
                {"type": "RandomizeColorSprite", "enabled": False},
                {"type": "AroNuevointerludio", "NumeroEstrella": number, "AroDerecha": f"aro{i}_front",
                 "AroIzquierdaL": f"aro{i}_backLit", "AroDerechaL": f"aro{i}_frontLit", "Aura": f"aro{i}_aura",
                 "DestelloTrail": "estela", "DestelloAro": "DestelloAro", "ClipAro": "star",
                 "ScriptColor": f"aro{i}", "ScriptShake": "camara"},
            ],
            "children": [
                {"id": f"aro{i}_front", "name": "Delante", "components": [
                    {"type": "SpriteRenderer", "sprite": "ring_front", "size": [2.4, 7.5], "sortingOrder": 14}]},
                {"id": f"aro{i}_backLit", "name": "DetrasL", "components": [
                    {"type": "SpriteRenderer", "sprite": "ring_back_lit", "size": [2.4, 7.5], "sortingOrder": 8}]},
                {"id": f"aro{i}_frontLit", "name": "DelanteL", "components": [
                    {"type": "SpriteRenderer", "sprite": "ring_front_lit", "size": [2.4, 7.5], "sortingOrder": 14}]},
                {"id": f"aro{i}_aura", "name": "Aura", "components": [
                    {"type": "SpriteRenderer", "sprite": "ring_aura", "size": [4, 8], "color": [1, 1, 1, 0],
                     "sortingOrder": 7}]},
                {"name": "Brillo", "components": [
                    {"type": "ParticleEmitter", "sprite": "particle_star", "rate": 5, "speedMin": 0.3,
                     "speedMax": 0.8, "radius": 3, "lifetimeMin": 0.8, "lifetimeMax": 1.4, "startSize": 0.5,
                     "endSize": 0.1, "maxParticles": 12, "sortingOrder": 9,
                     "colorOverLife": [{"time": 0, "color": [1, 0.95, 0.6, 0]}, {"time": 0.3, "color": [1, 0.9, 0.4, 1]},
                                       {"time": 1, "color": [1, 0.8, 0.3, 0]}]}]},
            ],
        }
        objects.append(ring)

        # Every third ring from the second on: a stardust group just past it on the other lane.
        if i % 3 == 1:
            other = ry - 6.5 if ry > 0 else ry + 6.5
            gid = f"grupo{i}"
            dust = [{"template": "Stardust", "name": "Stardust", "position": [round(rx + 8 + k * 2.2, 2),
                                                                              round(other + math.sin(k) * 0.6, 2), 0]}
                    for k in range(5)]
            groups.append({"id": gid, "name": f"GrupoStardust{i + 1}", "children": dust})
            ring["components"].append({"type": "DesactivarAro", "GrupoStardust": gid})

    # ---- stardust along the safe line, a short trail before each ring after the first
    for rx in ring_xs[1:]:
        for k in range(4):
            px = rx - 60 + k * 3
            objects.append({"template": "Stardust", "name": "Stardust", "position": [round(px, 2), round(safe(px), 2), 0]})

    # ---- the speed pickup
    if speed_item_x is not None:
        objects.append({"name": "ItemVelocidad", "tag": "Item",
                        "position": [speed_item_x, round(safe(speed_item_x), 2), 0], "components": [
                            {"type": "SpriteRenderer", "sprite": "item_speed", "size": [2.2, 2.2], "sortingOrder": 9},
                            {"type": "CircleCollider", "radius": 1.1, "isTrigger": True},
                            {"type": "ItemVelocidadNave", "EstrellasUniverso": "campo"},
                            {"type": "RotarMeteorito", "VelocidadRotacion": -2}]})

    # ---- meteors: thicker along the stage, bobbing in its second half
    px = 90.0
    placed = 0
    while px < length:
        progress = px / length
        gap = meteors[0] + (meteors[1] - meteors[0]) * progress
        if speed_item_x is not None and px > speed_item_x:
            gap *= 1.6  # at 60 there is less time to see them
        px += rng.uniform(0.6, 1.4) * gap
        py = rng.uniform(FLOOR_Y + 1.2, CEILING_Y - 1.2)
        bob = 2.5 if progress > 0.45 and rng.random() < 0.35 else 0.0
        # Off the safe line, for the whole of its bob, and off the rings' mouths.
        if abs(py - safe(px)) < CLEAR + bob or any(abs(px - rx) < 7 for rx in ring_xs):
            continue
        if bob and (abs(py + bob - safe(px)) < CLEAR or abs(py - bob - safe(px)) < CLEAR or
                    (py - bob - safe(px)) * (py + bob - safe(px)) < 0):
            continue
        size = rng.choice([2.2, 2.6, 3.0])
        m = {"name": "MeteoritoEspacio", "tag": "Meteorito", "position": [round(px, 2), round(py, 2), 0],
             "rotation": [0, 0, rng.randrange(0, 360)],
             "components": [
                 {"type": "SpriteRenderer", "sprite": "meteor", "size": [size, size], "sortingOrder": 6},
                 {"type": "CircleCollider", "radius": round(size * 0.4, 2), "isTrigger": True},
                 {"type": "MeteoritoEspacio", "ClipHurt": "hurt", "ClipCrackMeteorito": "explosion"},
                 {"type": "RotarMeteorito", "VelocidadRotacion": round(rng.uniform(-1.5, 1.5), 2)},
             ]}
        if bob:
            m["components"].append({"type": "MeteoritoMove", "Waypoints": [[round(px, 2), round(py + bob, 2), 0],
                                                                           [round(px, 2), round(py - bob, 2), 0]],
                                    "TimeMove": round(rng.uniform(1.4, 2.2), 2), "TipoEase": "easeinoutsine",
                                    "TipoLoop": "pingPong"})
        objects.append(m)
        placed += 1

    # ---- floor and ceiling: the ship is pushed back in, not hurt
    span = length + 200
    bounds = [
        {"name": "Suelo", "tag": "Suelo", "position": [span / 2 - 100, FLOOR_Y - 1, 0],
         "components": [{"type": "BoxCollider", "size": [span, 2]}]},
        {"name": "Techo", "tag": "Techo", "position": [span / 2 - 100, CEILING_Y + 1, 0],
         "components": [{"type": "BoxCollider", "size": [span, 2]}]},
    ]

    overrides = {"SliderFuel": {"set": {"UiSlider": {"value": fuel}}}}
    # "Next" flies on into what follows the stage in the build list: the arrival on the planet it
    # flew to, which leads into that planet's first level.
    return flight_scene(name, front(title, music, warm), [*stage_extras(title), *bounds, *objects, *groups],
                        next_index=entry(name).index + 1, overrides=overrides)


def front(title, music, warm):
    """The ship, its camera and the backgrounds: placed before the frame, which finds them."""
    nebula = "bg_space_nebula_warm" if warm else "bg_space_nebula"
    planets = "bg_space_planets_2" if warm else "bg_space_planets_1"
    layers = [
        ("CapaLejana", "bg_space_far", 0.15, -30),
        ("CapaNebulosa", nebula, 0.4, -20),
        ("CapaPlanetas", planets, 0.8, -10),
    ]
    camera = {
        "id": "camara", "name": "CamaraNuko", "tag": "MainCamera", "position": [17, 2, -10],
        "components": [
            {"type": "Camera", "orthographicSize": 13.5, "background": "#0B0B26"},
            {"type": "ScrollAutomaticoNuevo"},
            {"type": "ParallaxNave", "layers": [f"capa{n}" for n, *_ in layers]},
            {"type": "AudioListener"},
            {"type": "AudioSource", "clip": music, "loop": True, "volume": 0.55},
            {"type": "AudioHighPassFilter", "enabled": False, "cutoffFrequency": 10, "highpassResonanceQ": 1},
            {"type": "ShakeCamera", "enabled": False, "PosX": 0.02, "PosY": 0.02},
        ],
    }
    capas = [{"id": f"capa{n}", "name": n, "components": [
        {"type": "ParallaxLayer", "sprite": s, "factor": 0, "sortingOrder": order},
        {"type": "CapaNave", "escala": esc}]} for n, s, esc, order in layers]

    ship = {
        "name": "Nave", "tag": "Player", "position": [0, 0, 0],
        "components": [
            {"type": "AnimatedSprite", "size": [4.8, 2.7], "sortingOrder": 10, "defaultClip": "Vuelo", "clips": [
                {"name": "Vuelo", "frames": ["ship_1", "ship_2"], "fps": 12, "loop": True},
                {"name": "Golpe", "frames": ["ship_hit_1", "ship_hit_2", "ship_hit_1", "ship_hit_2"], "fps": 10,
                 "loop": False}]},
            {"type": "BoxCollider", "size": [3.8, 1.4]},
            {"type": "RigidBody", "freezeRotation": True},
            {"type": "ControlNave", "Velocidad": SHIP_SPEED, "SpriteBonus": "titulo", "sprite3": "ui_countdown_3",
             "sprite2": "ui_countdown_2", "sprite1": "ui_countdown_1", "spriteGo": "ui_countdown_go",
             "SonidoCuentaAtras": ["countdown", "go"], "ScriptScore": "GuiScore"},
        ],
        "children": [
            # The sparkling trail of a ring's boost.
            {"id": "estela", "name": "Estela", "active": False, "position": [-2.4, 0, 0], "components": [
                {"type": "ParticleEmitter", "sprite": "particle_star", "rate": 40, "speedMin": 1, "speedMax": 3,
                 "direction": 180, "spread": 40, "lifetimeMin": 0.4, "lifetimeMax": 0.7, "startSize": 0.7,
                 "endSize": 0.1, "maxParticles": 40, "sortingOrder": 9,
                 "colorOverLife": [{"time": 0, "color": [1, 0.95, 0.6, 1]}, {"time": 1, "color": [1, 0.6, 0.2, 0]}]}]},
            # Sparks from the engine.
            {"name": "Chispas", "position": [-2.7, -0.2, 0], "components": [
                {"type": "ParticleEmitter", "sprite": "particle_soft", "rate": 18, "speedMin": 2, "speedMax": 4,
                 "direction": 180, "spread": 30, "lifetimeMin": 0.2, "lifetimeMax": 0.4, "startSize": 0.45,
                 "endSize": 0.05, "maxParticles": 16, "sortingOrder": 9,
                 "colorOverLife": [{"time": 0, "color": [1, 0.9, 0.5, 0.9]}, {"time": 1, "color": [1, 0.4, 0.1, 0]}]}]},
        ],
    }
    # The stars streaming past, around the ship.
    field = {"id": "campo", "name": "CampoEstrellas", "components": [
        {"type": "ParticleEmitter", "sprite": "particle_soft", "rate": 30,
         "speedMin": 2, "speedMax": 4, "direction": 180, "spread": 10, "radius": 26, "lifetimeMin": 2,
         "lifetimeMax": 3, "startSize": 0.22, "endSize": 0.22, "maxParticles": 90, "sortingOrder": -5,
         "colorOverLife": [{"time": 0, "color": [0.9, 0.95, 1, 0]}, {"time": 0.2, "color": [0.9, 0.95, 1, 0.8]},
                           {"time": 1, "color": [0.9, 0.95, 1, 0]}]},
        {"type": "SeguirNave"}]}

    return [ship, camera, *capas, field]


def stage_extras(title):
    """What a stage adds to the frame: its title over the start, the flying star of a ring and the
    controller that shows it and lights the frame's ring stars."""
    return [
        {"id": "titulo", **label("TituloEtapa", title, (640, 470), size=54, order=45, color="#FFE066")},
        {"id": "estrellaVoladora", "name": "EstrellaVoladora", "active": False, "components": [
            {"type": "SpriteRenderer", "sprite": "flight_star", "size": [1, 1], "sortingOrder": 30}]},
        {"name": "AdministradorEstrellas", "components": [
            {"type": "ScriptControlEstrellas", "Estrella": ["EstrellaVuelo1", "EstrellaVuelo2", "EstrellaVuelo3"],
             "EstrellaVoladora": "estrellaVoladora"}]},
    ]


def stage(name, **kw):
    write(f"content/scenes/{name}.json", stage_objects(name, **kw))


def main():
    stage("Interlude1", rings=7, meteors=(28, 9), length=4200, seed=101, title="To the desert planet",
          music="flight1", fuel=0.6)
    stage("Interlude2", rings=8, meteors=(20, 6.5), length=5600, seed=202, title="To the robot planet",
          music="flight2", fuel=0.55, speed_item_x=1700, warm=True)


if __name__ == "__main__":
    main()
