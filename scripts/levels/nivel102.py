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
run = Run("Nivel102", END_X)

# ---- the course ---------------------------------------------------------------------------

run.ground(-40, 140)
run.stardust_row(45, -6.4, 5)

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
run.ground(380, 520, top=-4.5)
run.platform(440, 5)
run.place("PinchoTecho", 440, 4.2)
run.stardust_row(410, -2.9, 3, 3)
run.spike(480, -4.5)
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
# ---- the close ----------------------------------------------------------------------------
run.close()
run.write()
