#!/usr/bin/env python3
"""Writes the art of the gift meteor at the end of the on-foot levels into assets/sprites: its four
faces (the crown, 2000 points, 5000 points, the visitor), the lollipop that comes out with the
crown and the visitor who drops by.

The same flat style as the rest of the game (docs/art.md): Ink outlines, one soft gradient lit
from the upper left, one highlight, round caps and joins. World art: 64 units = 1 world unit,
pivot at the centre. The faces share the rock of the meteors, warmed to a candy pink so the gift
never reads as a hazard; the prize sits in a round window in its middle. Numbers are stroked
paths, no font.

    python3 scripts/levels/gift_art.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "frontend"))

from menu_art import INK, WRITTEN, lin, rad, star_path, svg, write  # noqa: E402

# The rock of the meteors (assets/sprites/meteor.svg), 128 x 128 around (64, 64).
ROCK = ("M60.31,13.6 C68.39,12.72 82.61,14.37 90.12,19.91 C97.63,25.45 100.71,39.43 105.37,46.84 "
        "C110.02,54.25 118.72,56.81 118.05,64.37 C117.38,71.93 109.15,84.09 101.36,92.21 C93.56,100.33 "
        "80.58,110.11 71.28,113.11 C61.98,116.1 52.75,113.59 45.58,110.18 C38.41,106.77 34.19,99.38 28.24,92.63 "
        "C22.29,85.89 11.92,78.2 9.88,69.71 C7.85,61.22 10.74,49.13 16.03,41.72 C21.32,34.3 34.25,29.91 "
        "41.63,25.22 C49.01,20.54 52.22,14.49 60.31,13.6 Z")

# Glyphs of the numbers on a 10 x 16 cell (y down), drawn as one round stroke each.
DIGITS = {
    "0": "M5,1 C1,1 0.5,5 0.5,8 C0.5,11 1,15 5,15 C9,15 9.5,11 9.5,8 C9.5,5 9,1 5,1 Z",
    "2": "M1,4.5 C1,2 3,1 5,1 C7.5,1 9,2.6 9,4.8 C9,7.5 6,9.5 1,15 L9.5,15",
    "5": "M9,1 L2,1 L1.2,7.6 C2.4,6.8 3.8,6.4 5.2,6.4 C7.8,6.4 9.4,8.2 9.4,10.6 C9.4,13.3 7.4,15 4.8,15 "
         "C3,15 1.6,14.3 0.6,13",
}


def number(text, cx, cy, height, color, width=3.2):
    """`text` in round strokes, centred on (cx, cy), `height` tall: an Ink under-stroke, then the colour."""
    s = height / 16
    advance = 12 * s
    x0 = cx - advance * len(text) / 2 + 1 * s
    parts = []
    for k, ch in enumerate(text):
        d = DIGITS[ch]
        t = f'translate({x0 + k * advance:.2f},{cy - height / 2:.2f}) scale({s:.3f})'
        parts.append(f'<path d="{d}" transform="{t}" fill="none" stroke="{INK}" stroke-width="{(width + 3) / s:.2f}" '
                     f'stroke-linecap="round" stroke-linejoin="round"/>')
        parts.append(f'<path d="{d}" transform="{t}" fill="none" stroke="{color}" stroke-width="{width / s:.2f}" '
                     f'stroke-linecap="round" stroke-linejoin="round"/>')
    return "\n  ".join(parts)


def crown(cx, cy, w):
    """The three-point crown of the pickups, gold outlined one shade darker."""
    s = w / 60
    d = ("M-28,14 L-30,-12 L-14,2 L0,-20 L14,2 L30,-12 L28,14 Z")
    return (f'<g transform="translate({cx},{cy}) scale({s:.3f})">'
            f'<path d="{d}" fill="url(#gold)" stroke="#8A4B00" stroke-width="4" stroke-linejoin="round"/>'
            f'<rect x="-28" y="10" width="56" height="9" rx="3" fill="#FFB627" stroke="#8A4B00" stroke-width="3.5"/>'
            f'<circle cx="0" cy="2" r="5" fill="#FF4F6D" stroke="#8A4B00" stroke-width="2.5"/>'
            f'<circle cx="-16" cy="8" r="3" fill="#35E0C1"/><circle cx="16" cy="8" r="3" fill="#35E0C1"/>'
            f'<circle cx="-30" cy="-12" r="3.5" fill="#FFE066" stroke="#8A4B00" stroke-width="2"/>'
            f'<circle cx="0" cy="-20" r="3.5" fill="#FFE066" stroke="#8A4B00" stroke-width="2"/>'
            f'<circle cx="30" cy="-12" r="3.5" fill="#FFE066" stroke="#8A4B00" stroke-width="2"/>'
            f'<path d="M-20,-2 L-24,-8" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" stroke-opacity="0.7"/>'
            f'</g>')


def visitor_face(cx, cy, r):
    """The visitor's round green face, peeking out of the window."""
    return (f'<g transform="translate({cx},{cy})">'
            f'<path d="M-6,{-r + 2} Q-10,{-r - 10} -16,{-r - 12}" stroke="{INK}" stroke-width="3" fill="none" '
            f'stroke-linecap="round"/><circle cx="-16" cy="{-r - 12}" r="4" fill="#FFD93D" stroke="{INK}" stroke-width="2.5"/>'
            f'<circle cx="0" cy="0" r="{r}" fill="url(#alien)" stroke="{INK}" stroke-width="4"/>'
            f'<ellipse cx="-7" cy="-3" rx="5.5" ry="7" fill="#FFFFFF" stroke="{INK}" stroke-width="2.5"/>'
            f'<ellipse cx="7" cy="-3" rx="5.5" ry="7" fill="#FFFFFF" stroke="{INK}" stroke-width="2.5"/>'
            f'<circle cx="-6" cy="-1" r="3" fill="{INK}"/><circle cx="8" cy="-1" r="3" fill="{INK}"/>'
            f'<circle cx="-5" cy="-2.5" r="1.1" fill="#FFFFFF"/><circle cx="9" cy="-2.5" r="1.1" fill="#FFFFFF"/>'
            f'<path d="M-6,8 Q0,13 6,8" stroke="{INK}" stroke-width="2.5" fill="none" stroke-linecap="round"/>'
            f'<circle cx="-12" cy="6" r="3" fill="#FF7BA3" fill-opacity="0.55"/>'
            f'<circle cx="12" cy="6" r="3" fill="#FF7BA3" fill-opacity="0.55"/>'
            f'</g>')


def face(name, comment, window, inner):
    defs = "\n".join([
        rad("rock", [(0, "#FFC2DD"), (0.5, "#F08BB8"), (1, "#B4508A")], cx=0.34, cy=0.28, r=0.8),
        rad("glow", [(0.6, "#FFE066", 0), (0.85, "#FFE066", 0.45), (1, "#FFB627", 0)]),
        rad("window", [(0, window[0]), (0.7, window[1]), (1, window[2])], cx=0.4, cy=0.35, r=0.7),
        lin("gold", [(0, "#FFF3A8"), (0.5, "#FFD23D"), (1, "#F2A516")]),
        rad("alien", [(0, "#C8F7A0"), (0.6, "#7BD957"), (1, "#4FAE3A")], cx=0.35, cy=0.3, r=0.8),
    ])
    sparkles = "".join(
        f'<path d="{star_path(x, y, r, r * 0.35, points=4)}" fill="#FFFFFF" fill-opacity="0.9"/>'
        for x, y, r in [(26, 34, 6), (100, 28, 5), (106, 96, 4.5)])
    body = f"""  <circle cx="64" cy="64" r="63" fill="url(#glow)"/>
  <path d="{ROCK}" fill="url(#rock)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <ellipse cx="44" cy="90" rx="7" ry="5" fill="#C86A9C" stroke="#9A3F74" stroke-width="2.5"/>
  <ellipse cx="92" cy="40" rx="5.5" ry="4" fill="#C86A9C" stroke="#9A3F74" stroke-width="2.5"/>
  <circle cx="64" cy="64" r="31" fill="url(#window)" stroke="{INK}" stroke-width="5"/>
  <circle cx="64" cy="64" r="25" fill="none" stroke="#FFFFFF" stroke-width="2.5" stroke-opacity="0.45"/>
  {inner}
  <path d="M43,50 Q47,40 58,36" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" fill="none" stroke-opacity="0.7"/>
  <path d="M28,52 Q32,32 50,23" stroke="#FFFFFF" stroke-width="4.5" stroke-linecap="round" fill="none" stroke-opacity="0.6"/>
  {sparkles}"""
    write(name, svg(128, 128, comment, defs, body))


def lollipop():
    defs = "\n".join([
        rad("candy", [(0, "#FFE3F0"), (0.6, "#FF8FB1"), (1, "#E0457A")], cx=0.35, cy=0.3, r=0.8),
        lin("stick", [(0, "#FFFFFF"), (1, "#D6DDEE")], x2=1, y2=0),
    ])
    swirl = ("M32,30 C36,30 38,34 35,37 C31,41 25,37 26,31 C27,24 36,21 41,27 C47,34 42,45 33,46 "
             "C22,47 16,37 19,28 C22,18 35,14 43,19")
    body = f"""  <rect x="29" y="46" width="6" height="44" rx="3" fill="url(#stick)" stroke="{INK}" stroke-width="3"/>
  <circle cx="32" cy="30" r="24" fill="url(#candy)" stroke="{INK}" stroke-width="5"/>
  <path d="{swirl}" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>
  <path d="{swirl}" fill="none" stroke="#35E0C1" stroke-width="2.5" stroke-linecap="round"/>
  <path d="M16,22 Q19,13 28,10" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" fill="none" stroke-opacity="0.7"/>
  <path d="M27,60 Q32,56 37,60 L37,64 Q32,60 27,64 Z" fill="#FF4F6D" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>"""
    write("gift_lollipop", svg(64, 96, "The lollipop the gift meteor gives with the crown: a pink swirl on a white "
                                       "stick with a red bow, 1 x 1.5 world units. Pivot at the centre.", defs, body))


def visitor(frame):
    """The visitor, a little green alien with an antenna, floating by and waving (2 frames)."""
    defs = "\n".join([
        rad("alien", [(0, "#C8F7A0"), (0.6, "#7BD957"), (1, "#4FAE3A")], cx=0.35, cy=0.3, r=0.8),
        lin("suit", [(0, "#4FE3D2"), (1, "#1FA5A0")]),
    ])
    arm = "M66,52 Q80,40 82,26" if frame == 1 else "M66,52 Q84,46 88,34"
    body = f"""  <ellipse cx="48" cy="90" rx="20" ry="4" fill="#000000" fill-opacity="0.18"/>
  <path d="{arm}" stroke="{INK}" stroke-width="10" fill="none" stroke-linecap="round"/>
  <path d="{arm}" stroke="#7BD957" stroke-width="5" fill="none" stroke-linecap="round"/>
  <path d="M30,52 Q18,60 20,72" stroke="{INK}" stroke-width="10" fill="none" stroke-linecap="round"/>
  <path d="M30,52 Q18,60 20,72" stroke="#7BD957" stroke-width="5" fill="none" stroke-linecap="round"/>
  <path d="M30,50 Q28,82 48,84 Q68,82 66,50 Z" fill="url(#suit)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M42,62 L48,58 L54,62 L52,69 L44,69 Z" fill="#FFD93D" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>
  <path d="M48,14 Q52,6 60,5" stroke="{INK}" stroke-width="3.5" fill="none" stroke-linecap="round"/>
  <circle cx="61" cy="5" r="4.5" fill="#FFD93D" stroke="{INK}" stroke-width="2.5"/>
  <circle cx="48" cy="34" r="21" fill="url(#alien)" stroke="{INK}" stroke-width="5"/>
  <ellipse cx="40" cy="31" rx="6" ry="8" fill="#FFFFFF" stroke="{INK}" stroke-width="2.5"/>
  <ellipse cx="56" cy="31" rx="6" ry="8" fill="#FFFFFF" stroke="{INK}" stroke-width="2.5"/>
  <circle cx="41" cy="33" r="3.4" fill="{INK}"/><circle cx="57" cy="33" r="3.4" fill="{INK}"/>
  <circle cx="42.2" cy="31.4" r="1.3" fill="#FFFFFF"/><circle cx="58.2" cy="31.4" r="1.3" fill="#FFFFFF"/>
  <path d="M41,43 Q48,49 55,43" stroke="{INK}" stroke-width="2.8" fill="none" stroke-linecap="round"/>
  <circle cx="33" cy="41" r="3.5" fill="#FF7BA3" fill-opacity="0.55"/><circle cx="63" cy="41" r="3.5" fill="#FF7BA3" fill-opacity="0.55"/>
  <path d="M33,24 Q36,17 44,15" stroke="#FFFFFF" stroke-width="3.5" stroke-linecap="round" fill="none" stroke-opacity="0.7"/>"""
    write(f"gift_visitor_{frame}", svg(96, 96, f"The visitor of the gift meteor, frame {frame} of 2: a little green "
                                               "alien in Nuko's teal suit, waving. 2 x 2 world units, pivot at the centre.",
                                       defs, body))


def main():
    face("gift_face_crown", "Gift meteor, the crown face: the level's crown in a red window. 3.2 world units.",
         ("#FF8F8F", "#E0455A", "#A8203E"), crown(64, 66, 40))
    face("gift_face_2000", "Gift meteor, the 2000-point face: the number in a teal window. 3.2 world units.",
         ("#9FF5EA", "#2BC4B8", "#1A8C88"), number("2000", 64, 64, 17, "#FFFFFF", width=3.4))
    face("gift_face_5000", "Gift meteor, the 5000-point face: the number in gold on violet. 3.2 world units.",
         ("#C9A8F5", "#8E5CD9", "#5A3196"), number("5000", 64, 64, 17, "#FFE066", width=3.4))
    face("gift_face_visitor", "Gift meteor, the visitor face: a green alien peeks out of a sky-blue window. "
                              "3.2 world units.",
         ("#CFF3FF", "#7CC8F5", "#3F8FD0"), visitor_face(64, 68, 16))
    lollipop()
    visitor(1)
    visitor(2)
    print("wrote " + ", ".join(WRITTEN))


if __name__ == "__main__":
    main()
