#!/usr/bin/env python3
"""Writes content/scenes/PrimeraVez.json, the prologue (build index 2).

Played once, on the very first start (and again after a new game): why Nuko flies, in four
panels with the story theme, then his arrival on the first planet, which leads to the menu. The
skip button goes straight to the arrival. It stores no key: the loading scene decides when it
plays.
"""
from story import step, story_scene

story_scene("PrimeraVez", [
    step("story_prologue_1", 4, "Every night, Nuko counted the stars above his little planet."),
    step("story_prologue_2", 4, "Until the robots came, swept up the stardust, and the stars went dark."),
    step("story_prologue_3", 4, "So Nuko strapped on his jet pack and fired up his ship."),
    step("story_prologue_4", 4, "Planet by planet, he would bring the stardust home."),
], then="ArrivalWorld1", key=None,
   comment="The prologue: why Nuko flies, four panels, then the arrival on the first planet.")
