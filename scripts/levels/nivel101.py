#!/usr/bin/env python3
"""Writes content/scenes/Nivel101.json, the first level of world 1, from the layout below.

The level is laid out in runs of ground, pits, platforms, hazards and pickups along x (Nuko
runs right at 15 units/s: 1350 units is about 90 seconds). Edit the layout, run this script,
and check the result with `nuko check` and a headless run with screenshots.
"""
from run import GROUND_Y, Run

END_X = 1350.0
run = Run("Nivel101", END_X, hints=True)

# ---- the run ------------------------------------------------------------------------------

# A calm start: ground, a first row of stardust to learn the jet pack on.
run.ground(-40, 120)
run.stardust_row(40, -6.4, 5)

# The first pit, with an arc of stardust over it.
run.pit(120, 132)
run.stardust_arc(117, 135, -5, 6, 4)

run.ground(132, 330)
run.spike(160)
run.platform(182, -3)
run.stardust_row(179, -1.6, 3, 1.6)
run.spike(205)
run.spike(207.4)
# A staircase of platforms up to a high pair.
run.platform(250, -3)
run.platform(262, 1.5)
run.platform(274, 6)
run.stardust(250, -1.5)
run.stardust(262, 3)
run.stardust(274, 7.5)
run.stardust(284, 10)

run.pit(330, 346)
run.stardust_arc(327, 349, -4, 8, 5)

run.ground(346, 470)
run.heart(378, -5)
run.stardust_row(395, -6.4, 2, 3)
run.place("BolaPinchos", 430, -1)
run.stardust(430, 5)
run.spike(455)

# A raised shelf: fly up to stay on it.
run.ground(470, 560, top=-6)
run.stardust_row(482, -4.4, 2, 4)
run.spike(510, -6)
run.stardust_row(525, 3, 2, 3)

run.ground(560, 680)
run.place("PinchoEmpuje", 600, GROUND_Y)
run.place("Almohadilla", 640, GROUND_Y)
run.stardust_row(636, -4, 2, 4)

run.pit(680, 700)
run.stardust_arc(677, 703, -3, 9, 5)

# Spikes along the ground with platforms to hop over them.
run.ground(700, 860)
for x in (720, 722.4, 724.8, 727.2, 738, 740.4, 742.8, 745.2):
    run.spike(x)
run.platform(724, -3.5)
run.platform(741.5, -2)
run.stardust(722, -2)
run.stardust(726, -2)
run.stardust(740, -0.5)
run.heart(790, -4)
run.stardust_row(810, 0, 2, 4)

run.ground(860, 1000)
for i, (x, y) in enumerate([(880, 4), (886, 8), (892, 11), (898, 8), (904, 4)]):
    run.stardust(x, y)
run.spike(930)
run.spike(960)
run.spike(962.4)

run.lava_pit(1000, 1016)
run.stardust_arc(998, 1016, -4, 7, 3)

run.ground(1016, 1200)
run.spike(1050)
run.stardust(1070, -5)
run.spike(1100)
run.platform(1120, -1)
run.place("BloqueHierro", 1135, GROUND_Y + 1)
run.platform(1170, 4)
run.place("PinchoTecho", 1170, 3.2)
run.stardust(1120, 0.8)
run.spike(1150)
run.spike(1152.4)

run.ground(1200, END_X + 60)

# ---- the ceiling: spikes hang from the lid all along, so hugging it is no way through --------
for x, n in [(196, 4), (296, 4), (412, 4), (540, 4), (652, 4), (760, 4), (905, 3), (1056, 4), (1176, 4), (1280, 4)]:
    run.ceiling_spikes(x, n)

# ---- the enemies: one kind at a time, then together -----------------------------------------
# Bits: they only fly at you.
for x, y in [(150, -6.5), (225, -6.5), (300, 1)]:
    run.bit(x, y)
# Bibits shoot straight ahead: stay off their line.
run.place("Bibit", 372, -5)
run.place("Bibit", 420, 3)
run.bit(365, -1)
# Mosquitoes over the shelf zigzag up and down.
for x, y in [(500, -1), (507, 3), (530, 1), (545, -2)]:
    run.place("Mosquito", x, y)
# Floating mines fire straight up: pass under them, not over.
run.place("FloatBit", 600, -4)
run.place("FloatBit", 652, 2)
# A hopper on the ground fires at the top of each hop.
run.place("BoteTween", 770, GROUND_Y + 1)
# A sleeper dozes on the ground: a shot wakes it and it dashes at Nuko.
run.place("Sleeper", 820, GROUND_Y + 1.2)
run.bit(780, -6.5)
run.bit(840, 1)
# A Bibop loops over the hill with the level's crown: shoot it down and catch the crown.
run.crowned("Bibop", 930, 6, "ManejadorSaludBibop",
            set={"Bibop": {"Waypoints": [[915, 9, 0], [905, 2, 0], [895, 7, 0], [880, 3, 0]], "TimeMove": 4}})
run.bit(930, -6.5)
# Everything together on the way home.
run.place("Bibit", 1060, -5, set={"Bibit": {"DirectionalShoot": True}})
run.place("Mosquito", 1075, 4)
run.place("Mosquito", 1082, 0)
run.bit(1110, -1)
run.place("FloatBit", 1140, -3)
run.place("BoteTween", 1185, GROUND_Y + 1)
run.bit(1190, -6.5)
run.place("Bibit", 1230, 2, set={"Bibit": {"DirectionalShoot": True}})
run.bit(1240, -6.5)
run.place("Mosquito", 1255, -3)
for x, y in [(200, 5), (318, 9), (455, 6), (620, 7), (800, 8), (950, 9), (1080, 7)]:
    run.place("Meteorito", x, y)
run.place("ItemArma", 240, 2)
run.place("ItemComplemento", 410, -2)
run.place("ItemArma", 760, 4)
run.place("ItemArma", 1040, 1)
run.place("Blanco", 660, GROUND_Y)

# Bugs up high: the top of the screen is no hiding place.
for x, y in [(470, 8), (705, 8.5), (1000, 8)]:
    run.bit(x, y)

run.close()
run.write()
