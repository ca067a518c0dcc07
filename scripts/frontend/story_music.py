#!/usr/bin/env python3
"""Writes the music of the arrivals and the epilogue (assets/music/arrival_world1..4.json and
epilogue.json): one theme, written below in degrees of a scale, played in each planet's key,
mode, tempo and instruments, with a voice of the planet's own (the green planet's soft kick, the
desert's shaker, the robot planet's blips, the final planet's low drum, home's music box).

    python3 scripts/frontend/story_music.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from content_writer import write  # noqa: E402

NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
SCALES = {"major": [0, 2, 4, 5, 7, 9, 11], "minor": [0, 2, 3, 5, 7, 8, 10]}
STEPS = 8  # steps in a bar: four beats of two steps

# The theme: eight bars of melody in degrees of the scale (1 the tonic, 8 the tonic an octave
# up, "-" holds, "." rests) over the root of each bar's chord (I V vi IV | I V IV V).
MELODY = [
    "3 - 5 - 8 - - -", "7 - 6 - 5 - - -", "6 - 8 - 10 - 9 -", "8 - - - 6 - - -",
    "3 - 5 - 8 - 10 -", "9 - 8 - 7 - 5 -", "6 - 8 - 6 - 4 -", "5 - - - - - . .",
]
ROOTS = [1, 5, 6, 4, 1, 5, 4, 5]


class Key:
    def __init__(self, tonic, mode):
        self.tonic = NAMES.index(tonic)
        self.scale = SCALES[mode]

    def note(self, degree, octave):
        """The name of scale degree `degree` (1-based, past 7 into the next octave) in `octave`."""
        i = degree - 1
        semis = self.tonic + self.scale[i % 7] + 12 * (i // 7)
        midi = 12 * (octave + 1) + semis
        return f"{NAMES[midi % 12]}{midi // 12 - 1}"

    def line(self, degrees, octave):
        return " ".join(self.note(int(t), octave) if t not in "-." else t for t in degrees.split())


def bars(key, pattern, octave):
    """`pattern` (degrees counted from each bar's root, "-" and ".") played over every bar."""
    out = []
    for root in ROOTS:
        out.append(" ".join(key.note(root + int(t) - 1, octave) if t not in "-." else t for t in pattern.split()))
    return " | ".join(out)


def voice(name, wave, volume, notes, **more):
    return {"name": name, "wave": wave, "volume": volume, **more, "notes": notes}


def drum(name, wave, volume, pattern, octave, **more):
    """A voice of the planet's own: `pattern` of "x" (a hit on the key's tonic in `octave`), "-"
    and ".", one bar, repeated over the loop."""
    return lambda key: voice(name, wave, volume, " ".join(key.note(1, octave) if t == "x" else t
                                                          for t in pattern.split()), **more)


# What each scene's music keeps of its planet: key, mode, tempo, the lead's sound and a voice
# of its own (given the key).
VARIATIONS = {
    "arrival_world1": dict(
        about="The green planet: the arrival theme bright and bouncy in G major, a soft kick on the beat.",
        tonic="G", mode="major", tempo=112, lead=dict(wave="square", duty=0.25, lowPass=4200),
        own=drum("kick", "sine", 0.3, "x . . . x . . .", 2, decay=0.14, sustainLevel=0, slide=-6)),
    "arrival_world2": dict(
        about="The desert planet: the arrival theme warm and swaying in D major, a shaker in the wind.",
        tonic="D", mode="major", tempo=100, lead=dict(wave="triangle", vibratoDepth=0.3, vibratoRate=5),
        own=drum("shaker", "noise", 0.06, ". . x . . x x .", 7, attack=0.002, decay=0.05, sustainLevel=0,
                 lowPass=9000)),
    "arrival_world3": dict(
        about="The robot planet: the arrival theme crisp and mechanical in F major, blips on the off-beats.",
        tonic="F", mode="major", tempo=120, lead=dict(wave="square", duty=0.5, lowPass=3000),
        own=lambda key: voice("blips", "square", 0.05, bars(key, ". 8 . 12 . 8 . 10", 4), duty=0.125,
                              attack=0.001, decay=0.04, sustainLevel=0)),
    "arrival_world4": dict(
        about="The final planet: the arrival theme dark and wide in A minor, a low drum under it.",
        tonic="A", mode="minor", tempo=92, lead=dict(wave="saw", lowPass=2200, vibratoDepth=0.15, vibratoRate=4),
        own=drum("drum", "sine", 0.32, "x - . . . . x .", 1, decay=0.3, sustainLevel=0, slide=-3)),
    "epilogue": dict(
        about="Home: the arrival theme slow and tender in F major, a music box twinkling over it.",
        tonic="F", mode="major", tempo=76, lead=dict(wave="triangle", vibratoDepth=0.12, vibratoRate=5),
        own=lambda key: voice("music box", "sine", 0.09, bars(key, ". . 8 . 5 . 3 .", 5), attack=0.002,
                              decay=0.5, sustainLevel=0)),
}


def piece(v):
    key = Key(v["tonic"], v["mode"])
    lead = {"attack": 0.02, "decay": 0.4, "sustainLevel": 0.55, "release": 0.3, **v["lead"]}
    voices = [
        voice("lead", lead.pop("wave"), 0.3, " | ".join(key.line(bar, 4) for bar in MELODY), **lead),
        voice("pad third", "saw", 0.05, bars(key, "3 - - - - - - -", 3), attack=0.6, decay=0.5, sustainLevel=0.8,
              release=0.8, lowPass=1600),
        voice("pad fifth", "saw", 0.05, bars(key, "5 - - - - - - -", 3), attack=0.7, decay=0.5, sustainLevel=0.8,
              release=0.8, lowPass=1800),
        voice("bass", "sine", 0.32, bars(key, "1 - - - 5 - - -", 2), attack=0.02, decay=0.5, sustainLevel=0.6,
              release=0.2, gate=0.9),
        voice("arp", "triangle", 0.07, bars(key, "1 3 5 8 5 3 5 3", 4), attack=0.003, decay=0.25, sustainLevel=0,
              release=0.1, lowPass=3000),
        v["own"](key),
    ]
    lines = ["{", f"  // {v['about']} Written by scripts/frontend/story_music.py.",
             f'  "tempo": {v["tempo"]},', '  "stepsPerBeat": 2,', '  "normalize": 0.6,', '  "voices": [',
             ",\n".join("    " + json.dumps(x) for x in voices), "  ]", "}"]
    return "\n".join(lines) + "\n"


for name, variation in VARIATIONS.items():
    write(f"assets/music/{name}.json", piece(variation), quiet=True)
    print(f"wrote assets/music/{name}.json")
