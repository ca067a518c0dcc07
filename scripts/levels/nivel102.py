#!/usr/bin/env python3
"""Writes content/scenes/Nivel102.json, the second level of world 1, from the layout below.

Nivel101 teaches the first enemies one kind at a time; this level brings in the rest the same
way (the charger, the hovering gunner, the jellies, the turret and the chasers, the three-gun
charger, the springers and hoverers, the worm, the big fly with its mosquitoes, the stardust
thrower) and ends in a wave that mixes them. About 1500 units: 100 seconds at Nuko's 15 units/s.
Edit the layout, run this script, then `nuko check` and a headless run with screenshots.
"""
from run import GROUND_Y, Run

END_X = 1500.0
run = Run("Nivel102", END_X, world="world1_dusk")

# ---- the course ---------------------------------------------------------------------------

run.ground(-40, 140)
run.stardust_row(45, -6.4, 5)
# A door across the way that a floor button before it opens.
run.door(75, 88)

run.pit(140, 156)
run.stardust_arc(137, 159, -4, 7, 5)

run.ground(156, 360)
run.spike(190)
run.platform(230, -2.5)
run.platform(244, 2)
run.stardust_row(227, -1.0, 3, 1.5)
run.stardust(244, 3.5)
run.spike(270)
run.spike(272.4)
run.heart(320, -4)

run.lava_pit(360, 380)
run.stardust_arc(357, 383, -3, 8, 5)

# A raised shelf with a low roof of hanging spikes over its middle.
run.ground(380, 396)
run.ground(396, 520, top=-6)
run.platform(440, 5)
run.place("PinchoTecho", 440, 4.2)
run.stardust_row(410, -4.4, 3, 3)
run.spike(480, -6)
run.stardust_row(490, 2, 2, 3)

run.ground(520, 700)
run.place("BolaPinchos", 560, 0)
run.stardust(560, 6)
run.place("Iman", 610, GROUND_Y)
run.place("BloqueHierro", 640, GROUND_Y + 1)
run.stardust_row(625, -1, 3, 3)
run.spike(675)

run.pit(700, 722)
run.stardust_arc(697, 725, -3, 10, 5)

run.ground(722, 900)
run.place("PinchoEmpuje", 760, GROUND_Y)
run.place("Almohadilla", 800, GROUND_Y)
run.stardust_row(797, -3, 3, 3)
run.platform(850, 0)
run.stardust(850, 1.5)
run.heart(880, 3)

run.lava_pit(900, 920)
run.stardust_arc(898, 922, -4, 7, 3)

run.ground(920, 1100)
run.platform(960, -2)
run.platform(975, 3)
run.platform(990, 8)
run.stardust(960, -0.5)
run.stardust(975, 4.5)
run.stardust(990, 9.5)
run.spike(1030)
run.spike(1060)
run.spike(1062.4)

run.pit(1100, 1116)
run.stardust_arc(1097, 1119, -4, 8, 3)

run.ground(1116, 1300)
run.stardust_row(1180, -6.4, 2, 4)
run.place("PinchoTecho", 1230, 6)
run.spike(1260)

run.ground(1300, END_X + 60)
run.stardust_row(1330, 0, 2, 5)
run.heart(1360, -4)
run.heart(1120, 2)
# ---- the ceiling: spikes hang from the lid all along, so hugging it is no way through --------
for x, n in [(176, 4), (286, 4), (410, 3), (556, 4), (672, 4), (810, 4), (940, 3), (1050, 4), (1200, 4), (1320, 4), (1440, 4)]:
    run.ceiling_spikes(x, n)

# ---- the enemies: one new kind at a time, then together -----------------------------------
run.bit(110, -6.5)
run.bit(130, 2)
# Grousho races in and fans five shots from steep to level.
run.place("Grousho", 215, 4)
run.place("Grousho", 300, -3)
run.bit(260, -6.5)
# Mr Crooper flies, stops to aim, and flies on.
run.place("MrCrooper", 350, 2)
run.place("MrCrooper", 400, -1)
run.place("MrCrooper", 430, 7)
# Jellies swim their loops and lob swelling blobs.
run.place("JellyBit", 480, 6, set={"JellyBit": {"Waypoints": [[470, 9, 0], [462, 3, 0], [470, -2, 0], [478, 3, 0], [470, 9, 0]],
                                                "AnimacionPath": "easeInOutSine"}})
run.place("JellyBit", 540, 0, set={"JellyBit": {"Waypoints": [[530, 4, 0], [520, -3, 0], [510, 4, 0]],
                                                "AnimacionPath": "easeInOutSine"}})
# Gun drones close on Nuko's height; a turret in the pit's far wall aims at him as he crosses.
run.place("EnemigoC", 590, 2)
run.place("EnemigoC", 655, 8)
run.place("Artefacto", 721.2, -9.2)
# Tridox: holds, drifts firing three ways, then charges.
run.place("Tridox", 780, 5)
# A springer behind the climb pad wears the level's crown; a hovering saucer, and a drifting
# diamond meteor.
run.crowned("BerpTween", 830, GROUND_Y + 1.3, "ManejadorSaludBerp", crown_at=(0, 1.7))
run.place("HermiteTween", 945, -2)
run.place("MeteoritoDiamante", 960, 11)
run.place("BoteTween", 1010, GROUND_Y + 1)
# A sleeper rides a meteor: shoot the meteor and it wakes angry (no points for that).
run.place("Meteorito", 1045, 5, name="Meteorito dormilon",
          set={"ManejadorSaludMeteorito": {"IsSleeper": True, "ScriptSleeper": "Sleeper dormilon"}})
run.place("Sleeper", 1045, 6.6, name="Sleeper dormilon", set={"Sleeper": {"IsMeteoro": True}})
# The worm: only its blinking segment can be hurt.
run.place("Gusano", 1080, -2)
# The big fly, circled by its mosquitoes that dart at Nuko once it is down.
run.place("BonkerFly", 1185, 4)
# The stardust thrower tosses a stardust at every hit.
run.place("LanzadorStardust", 1250, 1)
# A path meteor sweeps down across the way.
run.place("MeteoritoMove", 1290, 12, set={"MeteoritoMove": {"Waypoints": [[1270, 4, 0], [1255, -3, 0], [1240, -6, 0]]}})
# Everything together.
run.place("Grousho", 1340, 6)
run.place("Tridox", 1395, 3)
run.place("Bibit", 1410, -5, set={"Bibit": {"DirectionalShoot": True}})
run.place("Mosquito", 1420, 5)
run.place("Mosquito", 1426, 1)
run.place("JellyBit", 1455, 4, set={"JellyBit": {"Waypoints": [[1450, 8, 0], [1440, 2, 0], [1430, 8, 0]]}})
for x, y in [(180, 8), (420, 10), (600, 9), (900, 10), (1150, 9)]:
    run.place("Meteorito", x, y)
run.place("ItemArma", 205, 2)
run.place("ItemArma", 580, -2)
run.place("ItemComplemento", 790, 2)
run.place("ItemArma", 1120, 0)

# Bugs up high: the top of the screen is no hiding place.
for x, y in [(330, 8), (612, 8.5), (905, 8), (1132, 8.5)]:
    run.bit(x, y)

# ---- the close ----------------------------------------------------------------------------
run.close()
run.write()
