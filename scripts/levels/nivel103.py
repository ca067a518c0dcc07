#!/usr/bin/env python3
"""Writes content/scenes/Nivel103.json, world 1's boss level, and the templates of its fight
(the boss's ball, the three enemy groups its shield calls, the gift meteor of its end).

An arena on the green planet: flat ground with two chasms whose kill volume ends Nuko whatever
hearts he has, the lid, a few rows of stardust. The boss "BOSS" (BossSmooth and EnemyHealth, a
bone rig in rig units under a scale of 0.03) flies along with Nuko, ahead of him, at his height.
Its health bar runs along the bottom of the screen, the countdown "Crono" sits in the top band;
both show when the boss is first seen. Beaten, the boss hands over to the gift meteor, which
opens planet 2 and starts the results (rated by the seconds left on the countdown).

    python3 scripts/levels/nivel103.py
"""
import json

from boss_art import smooth_rig
from common import label, ui
from content_writer import source, write
from run import CEILING_Y, GROUND_Y, Run

END_X = 1700.0
PLANET_NEXT = 1                      # the planet slot its gift opens
SECONDS = 80                         # the countdown
HEALTH = 600                         # 60 hits: a shield at 25, the big ball from 250
BOSS_START_X = 37                    # so that it sits 22 ahead of Nuko once the fight begins
SCALE = 0.03                         # the boss object's scale: its rig is drawn in rig units
U = 1 / SCALE                        # rig units per world unit

# Its level slot and build index come from the build list; "next" goes on to the flight to world 2.
run = Run("Nivel103", END_X, world="world1", music="boss1", boss_code="Boss1")
SLOT = run.slot


# ---- the arena -------------------------------------------------------------------------------

def chasm(x0, x1):
    """A gap in the ground with no floor: the kill volume at its bottom ends Nuko."""
    run.obj(f"Abismo {x0:g}", ((x0 + x1) / 2, GROUND_Y - 4.5, 0), [
        {"type": "BoxCollider", "size": [x1 - x0, 3], "isTrigger": True},
        {"type": "CuboFinalBoss"},
    ])
    run.obj(f"Fondo abismo {x0:g}", ((x0 + x1) / 2, GROUND_Y - 3, 0), [
        {"type": "SpriteRenderer", "sprite": "boss1_chasm", "size": [x1 - x0, 6], "sortingOrder": 1}])


run.ground(-40, 420)
chasm(420, 430)
run.ground(430, 820)
chasm(820, 832)
run.ground(832, END_X + 60)
run.stardust_row(60, -6.4, 5)
run.stardust_arc(417, 433, -5, 6, 4)
run.stardust_row(600, 2, 4, 2.5)
run.stardust_arc(817, 835, -5, 7, 5)
run.stardust_row(1000, -6.4, 5)
run.obj("Techo", (END_X / 2, CEILING_Y, 0), [{"type": "BoxCollider", "size": [END_X + 200, 4], "offset": [0, 2, 0]}],
        tag="Suelo")
# Past the fight the level ends in a wall; the results come from the gift meteor, not from
# walking in.
from panels import results_components  # noqa: E402
run.obj("FinEscena", (END_X + 2, 0, 0), [*results_components(SLOT, is_boss=True), {"type": "Final"}])
run.obj("Muro final", (END_X + 6, GROUND_Y, 0), [{"type": "BoxCollider", "size": [2, 30], "offset": [1, 15, 0]}],
        tag="Suelo")


# ---- the HUD of the fight ----------------------------------------------------------------------

# The countdown in the top band between the stardust and the score, with the clock icon; the
# health bar along the bottom with the boss's face. Both wait switched off for the boss.
run.objects.append({"name": "CronoRaiz", "active": False, "children": [
    ui("IconoCrono", "ui_icon_time", "top", (-230, -46), (40, 40), order=40),
    label("Crono", str(SECONDS), (446, 674), size=32, align="left", order=40,
          more=[{"type": "Cronometro", "seconds": SECONDS, "CuentaAtras": "countdown"}]),
]})
run.objects.append({"name": "BossBar", "active": False, "children": [
    ui("FondoBarraBoss", "ui_black", "bottom", (0, 42), (520, 64), order=38, color=[0.1, 0.06, 0.18, 0.55]),
    ui("IconoBoss", "ui_boss_icon", "bottom", (-236, 42), (64, 64), order=41),
    {"name": "BarraBoss", "components": [
        {"type": "UiSlider", "anchor": "bottom", "anchoredPosition": [24, 42], "size": [420, 36], "sortingOrder": 40,
         "minValue": 0, "maxValue": 1, "value": 1, "interactable": False, "navigable": False,
         "trackSprite": "ui_boss_bar_track", "fillSprite": "ui_boss_bar_fill", "knobSprite": None},
        {"type": "HealthBarBoss", "ValorBajar": round(1 / (HEALTH / 10), 5)}]},
]})


# ---- the boss ------------------------------------------------------------------------------------

groups = ["GrupoBoss1A", "GrupoBoss1B", "GrupoBoss1C"]
run.objects.append({
    "name": "BOSS", "position": [BOSS_START_X, GROUND_Y, 0], "scale": [SCALE, SCALE, 1],
    "components": [
        smooth_rig(U),
        # Nuko's shots find it from his feet to over his head at the height it tracks.
        {"type": "BoxCollider", "size": [5.6 * U, 7 * U], "offset": [0, 2.9 * U, 0], "isTrigger": True},
        {"type": "RigidBody", "isKinematic": True},
        {"type": "AudioSource", "clip": "shield_hum", "loop": True, "volume": 0},
        {"type": "BossSmooth", "speed": 15, "proyectilevelocity": 12, "proyectile": "BolaBoss1",
         "PuntoDisparo": "BocaBoss", "SonidoDisparoBoss1": "boss_shot", "GrupoEnemigos": groups,
         "Esfera": "EscudoBoss", "ShieldDurante": "shield_hum", "ObjetoHealthBar": "BarraBoss", "BossBar": "BossBar",
         "Crono": "CronoRaiz"},
        {"type": "EnemyHealth", "SaludMaxima": HEALTH, "SaludActual": HEALTH, "ImpactoBoss": "boss_hit",
         "SonidoExplosionBoss": "boss_explosion", "LuzAmarilla": "LuzAmarillaBoss", "Burbuja": "MeteoritoRegaloBoss"},
    ],
    "children": [
        # The mouth, where its balls charge (the left of the body).
        {"name": "BocaBoss", "position": [-2.4 * U, 2.9 * U, 0]},
        {"name": "EscudoBoss", "position": [0, 3.3 * U, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "boss1_shield", "size": [9 * U, 9 * U], "sortingOrder": 9,
             "enabled": False}]},
        {"name": "LuzAmarillaBoss", "active": False, "position": [0, 3.5 * U, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "boss_light", "size": [16 * U, 16 * U], "sortingOrder": 11},
            {"type": "ParticleEmitter", "sprite": "particle_sparkle", "playOnAwake": True, "looping": True,
             "rate": 30, "speedMin": 3, "speedMax": 9, "spread": 360, "lifetimeMin": 0.5, "lifetimeMax": 1.1,
             "startSize": 1.2, "endSize": 0.2, "maxParticles": 60, "sortingOrder": 12,
             "colorOverLife": [{"time": 0, "color": "#FFFFFF"}, {"time": 0.5, "color": "#FFE066"},
                               {"time": 1, "color": "#FFB62700"}]}]},
    ],
})

run.write()


# ---- the templates of the fight --------------------------------------------------------------

write("content/templates/BolaBoss1.json", {
    "name": "BolaBoss1", "tag": "ArmaEnemigo",
    "comment": "The first boss's ball: it charges at the mouth (the boss grows it), then flies at Nuko and costs "
               "him a heart when it touches him. Written by scripts/levels/nivel103.py.",
    "components": [
        {"type": "SpriteRenderer", "sprite": "boss1_ball", "size": [1.2, 1.2], "sortingOrder": 12},
        {"type": "CircleCollider", "radius": 0.42, "isTrigger": True},
        {"type": "RigidBody", "isKinematic": True},
        {"type": "ArmasEstadoEnemigo"},
        {"type": "ParticleEmitter", "sprite": "particle_soft", "playOnAwake": True, "looping": True, "rate": 24,
         "speedMin": 0.5, "speedMax": 2, "spread": 360, "lifetimeMin": 0.2, "lifetimeMax": 0.45, "startSize": 0.7,
         "endSize": 0.1, "maxParticles": 24, "sortingOrder": 11,
         "colorOverLife": [{"time": 0, "color": "#FFB8F4"}, {"time": 1, "color": "#FF4FD800"}]},
    ]}, quiet=True)

# What the shield calls up, in turn: placed 16 units before the boss, its enemies further on.
GROUPS = {
    "GrupoBoss1A": [("Bit", 8, 3), ("Bit", 12, -4), ("Bit", 16, 7)],
    "GrupoBoss1B": [("Mosquito", 9, 5), ("Mosquito", 13, -2), ("Bit", 17, 1)],
    "GrupoBoss1C": [("Bibit", 10, 2), ("Bit", 14, -5), ("Bit", 18, 6)],
}
for name, members in GROUPS.items():
    children = []
    for i, (kind, x, y) in enumerate(members):
        c = {"template": kind, "name": f"{kind} {i + 1}", "position": [x, y, 0]}
        if kind == "Bit":
            c["set"] = {"ManejadorSaludBit": {"Salud": 30}}
        children.append(c)
    write(f"content/templates/{name}.json", {
        "name": name, "comment": "Enemies the first boss's shield calls up. Written by scripts/levels/nivel103.py.",
        "children": children}, quiet=True)

# The gift meteor of the boss level: the ordinary one, knowing its level, its boss and the
# planet it opens.
with open(source("content/templates/MeteoritoRegalo.json")) as f:
    gift = json.load(f)
gift["name"] = "MeteoritoRegaloBoss"
gift["comment"] = ("The gift meteor the first boss hands over to: as MeteoritoRegalo, and it opens planet 2 and "
                   "starts the results. Written by scripts/levels/nivel103.py.")
for c in gift["components"]:
    if c["type"] == "MeteoritoRegalo":
        c.update({"NivelGuardarDatos": SLOT, "NivelPlaneta": PLANET_NEXT, "IsBoss": True})
write("content/templates/MeteoritoRegaloBoss.json", gift, quiet=True)
print("wrote the templates BolaBoss1, " + ", ".join(GROUPS) + ", MeteoritoRegaloBoss")
