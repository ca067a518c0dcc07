#!/usr/bin/env python3
"""Writes the music of the boss intros into assets/music (intro_boss*.json): one theme, the boss
theme, and a variation of it for each boss. The theme is the story theme's D minor turned dark:
Dm - Bb - Gm - A, a low pulse, a slow heartbeat drum with a snare on the back beat and a horn
line that climbs to the A major chord of the fight to come. A variation moves it to another key
and tempo, gives the line another voice and adds its world's colour.

    python3 scripts/frontend/boss_intro_music.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from content_writer import write  # noqa: E402

LINE = ("D5 - - - F5 - E5 - | D5 - - - Bb4 - - - | G4 - Bb4 - D5 - G5 - | E5 - - - C#5 - - - | "
        "D5 - - - F5 - A5 - | Bb5 - - - A5 - F5 - | G5 - F5 - E5 - D5 - | C#5 - - - E5 - A5 -")
PULSE = "@pD @pBb @pG @pA @pD @pBb @pG @pA"
PATTERNS = {
    "pD": "D2 D2 D3 D2 D2 D2 D3 D2", "pBb": "Bb1 Bb1 Bb2 Bb1 Bb1 Bb1 Bb2 Bb1",
    "pG": "G1 G1 G2 G1 G1 G1 G2 G1", "pA": "A1 A1 A2 A1 A1 A1 A2 C#2",
}

# A world's colour: a voice of its own over the theme.
COLOURS = {
    "hills": {"name": "buzz", "wave": "saw", "volume": 0.05, "attack": 0.01, "decay": 0.1, "sustainLevel": 0.7,
              "release": 0.05, "gate": 0.5, "vibratoDepth": 0.6, "vibratoRate": 11, "lowPass": 1800,
              "notes": "A4 . A4 . . . . . | . . . . . . . . | Bb4 . Bb4 . . . . . | . . . . . . . ."},
    "dunes": {"name": "charmer", "wave": "triangle", "volume": 0.1, "attack": 0.02, "decay": 0.2,
              "sustainLevel": 0.5, "release": 0.1, "vibratoDepth": 0.2, "vibratoRate": 6,
              "notes": "D6 Eb6 F#6 Eb6 D6 - . . | . . . . . . . . | G6 F#6 Eb6 D6 - - . . | . . . . . . . ."},
    "works": {"name": "bleeps", "wave": "square", "duty": 0.125, "volume": 0.05, "attack": 0.002, "decay": 0.05,
              "sustainLevel": 0.3, "release": 0.02, "gate": 0.4,
              "notes": "D6 A5 F5 A5 D6 A5 F5 A5 | D6 Bb5 F5 Bb5 D6 Bb5 F5 Bb5 | G5 D5 Bb4 D5 G5 D5 Bb4 D5 | "
                       "A5 E5 C#5 E5 A5 E5 C#5 E5"},
    "space": {"name": "sweep", "wave": "saw", "volume": 0.05, "attack": 1.2, "decay": 0.5, "sustainLevel": 0.8,
              "release": 1.0, "lowPass": 1200, "slide": 0.05,
              "notes": "D4 - - - - - - - | - - - - - - - - | Bb3 - - - - - - - | - - - - - - - -"},
    "crystal": {"name": "bells", "wave": "sine", "volume": 0.12, "attack": 0.002, "decay": 0.6, "sustainLevel": 0,
                "release": 0.4, "notes": "A6 . . D7 . . F6 . | . . . . . . . . | G6 . . D7 . . Bb6 . | . . . . . . . ."},
}

# intro -> (what it sounds like, transpose, tempo, the line's voice, colour)
VARIATIONS = [
    ("intro_boss01", "the first boss: a buzzing beetle over the horn line", 0, 96, ("square", 0.3), "hills"),
    ("intro_boss02", "the desert boss: up a tone, a snake charmer's reed line", 2, 92, ("triangle", None), "dunes"),
    ("intro_boss03_01", "the robot boss: down a tone, faster, arpeggiated bleeps", -2, 108, ("square", 0.5), "works"),
    ("intro_boss03_02", "the chase through space: up a fourth, fastest, a slow sweep", 5, 116, ("saw", None), "space"),
    ("intro_boss03_03", "the final robot: down a fourth, heavy and slow, bleeps again", -5, 84, ("saw", None), "works"),
    ("intro_boss04", "the last boss: up a minor third, crystal bells", 3, 100, ("triangle", None), "crystal"),
]


def piece(what, transpose, tempo, lead, colour):
    wave, duty = lead
    line = {"name": "horn", "wave": wave, "volume": 0.22 if wave != "saw" else 0.12, "attack": 0.04, "decay": 0.4,
            "sustainLevel": 0.6, "release": 0.3, "vibratoDepth": 0.15, "vibratoRate": 5, "lowPass": 3500,
            "notes": LINE}
    if duty:
        line["duty"] = duty
    voices = [
        line,
        {"name": "pulse", "wave": "triangle", "volume": 0.4, "attack": 0.005, "decay": 0.15, "sustainLevel": 0.5,
         "release": 0.05, "gate": 0.7, "notes": PULSE},
        {"name": "strings", "wave": "saw", "volume": 0.05, "attack": 0.6, "decay": 0.5, "sustainLevel": 0.8,
         "release": 0.8, "lowPass": 1500,
         "notes": "F3 - - - - - - - | F3 - - - - - - - | D3 - - - - - - - | E3 - - - - - - -"},
        {"name": "heartbeat", "wave": "sine", "volume": 0.4, "attack": 0.002, "decay": 0.16, "sustainLevel": 0,
         "release": 0.05, "slide": -3, "notes": "D2 . D2 . . . . ."},
        {"name": "snare", "wave": "noise", "volume": 0.1, "attack": 0.002, "decay": 0.12, "sustainLevel": 0,
         "release": 0.05, "lowPass": 5000, "notes": ". . C5 . . . C5 ."},
        dict(COLOURS[colour]),
    ]
    for v in voices:
        if transpose and v["name"] not in ("heartbeat", "snare"):
            v["transpose"] = transpose
    body = json.dumps({"tempo": tempo, "stepsPerBeat": 2, "normalize": 0.65, "patterns": PATTERNS, "voices": voices},
                      indent=2)
    head = (f"{{\n  // A boss intro's music, written by scripts/frontend/boss_intro_music.py: the boss theme\n"
            f"  // (Dm - Bb - Gm - A, eight bars) for {what}.\n")
    return head + body[2:] + "\n"


def main():
    for name, what, transpose, tempo, lead, colour in VARIATIONS:
        write(f"assets/music/{name}.json", piece(what, transpose, tempo, lead, colour), quiet=True)
    print("wrote " + ", ".join(f"assets/music/{v[0]}.json" for v in VARIATIONS))


if __name__ == "__main__":
    main()
