#!/usr/bin/env python3
"""Writes the boss intros, content/scenes/IntroBoss01.json to IntroBoss04.json: before each boss
fight, four panels (Nuko on his way, the boss in its lair, the boss close up with the background
flashing red, the two face to face) with the boss's variation of the boss theme, then the scene
after the intro in the build list. Each intro stores its own name as its key once it ends (watched
or skipped), so that its level button goes straight to the fight next time and the profile
screen offers it again. The panels: scripts/frontend/boss_intro_art.py.

    python3 scripts/frontend/boss_intros.py
"""
from story import next_scene, step, story_scene

# intro -> (its panels' prefix, its music, what it is, the captions of its first, second and last panels)
INTROS = [
    ("IntroBoss01", "story_boss1", "intro_boss01", "the first boss, Smooth the beetle", (
        "A trail of stardust led Nuko deep into the green hills...",
        "...to Smooth, the beetle who hoards it all!",
        "Shoot it down before the clock runs out, Nuko!")),
    ("IntroBoss02", "story_boss2", "intro_boss02", "the desert boss, Sandshell", (
        "The dunes of the desert planet shimmered in the heat.",
        "Out of the sand rose Sandshell, buzzing with flies!",
        "Hit it when it shows itself, Nuko, and mind the sandstorm!")),
    ("IntroBoss03_01", "story_boss3", "intro_boss03_01", "the robot boss, Gemtron", (
        "Deep in the Robot Works, the machines hummed with stolen stardust.",
        "In the furnace hall, Gemtron was waiting.",
        "Shoot the gadgets to bring the lightning wall down!")),
    ("IntroBoss03_02", "story_boss32", "intro_boss03_02", "the chase through space, the Tri-Cannon", (
        "The robots fled into space with the last of the stardust!",
        "Their Tri-Cannon stood in Nuko's way.",
        "It can't be hurt: dodge the beams, Nuko!")),
    ("IntroBoss03_03", "story_boss33", "intro_boss03_03", "the final robot, the Robot King", (
        "At the heart of the Robot Works stood a fortress.",
        "HA HA HA! The Robot King himself!",
        "The gadgets, the cannon, then the jaw. Go, Nuko!")),
    ("IntroBoss04", "story_boss4", "intro_boss04", "the last boss, Glimmer", (
        "The last planet glowed with crystals... and it was far too quiet.",
        "Glimmer, the phantom of the nebula, flickered into sight!",
        "Stay out of its targets, Nuko! The last fight begins.")),
]


def main():
    for name, prefix, music, what, (first, second, last) in INTROS:
        story_scene(name, [
            step(f"{prefix}_1", 4, first),
            step(f"{prefix}_2", 4, second),
            step(f"{prefix}_3", 3, kind="ChangeBackgroundRed"),
            step(f"{prefix}_4", 4, last),
        ], then=next_scene(name), key=name, music=music,
            comment=f"The intro of {what}: four panels, then {next_scene(name)}.")


if __name__ == "__main__":
    main()
