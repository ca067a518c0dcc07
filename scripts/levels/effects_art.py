#!/usr/bin/env python3
"""Writes the art of the small scene props that the effect behaviours move into assets/sprites:
a drifting cloud, a sliding door and the floor button that opens it, a deadly laser door, a coin,
a blinking beacon and the waypoint marker of the path layouts.

The game's flat style (docs/art.md): Ink outlines, one soft gradient lit from the upper left, one
highlight, round caps and joins. World art, 64 units = 1 world unit; pivots as docs/art.md says
(the door, button, laser door and beacon stand on their bottom centre, the rest at the centre).

    python3 scripts/levels/effects_art.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "frontend"))

from menu_art import INK, WRITTEN, lin, rad, svg, write  # noqa: E402

ROUND = 'stroke-linecap="round" stroke-linejoin="round"'


def cloud():
    defs = lin("puff", [(0, "#FFFFFF"), (0.65, "#F2F8FF"), (1, "#D3E6F7")])
    puffs = [(70, 86, 44), (122, 62, 56), (182, 78, 46), (214, 100, 30), (40, 104, 28)]
    shape = "".join(f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in puffs)
    # The outline drawn under the whole cloud, then the fill over it, so the puffs merge.
    body = (f'  <g fill="url(#puff)" stroke="#8FC6E8" stroke-width="8" {ROUND}>{shape}'
            f'<rect x="40" y="90" width="176" height="40" rx="20"/></g>\n'
            f'  <g fill="url(#puff)">{shape}'
            f'<rect x="42" y="92" width="172" height="36" rx="18"/></g>\n'
            f'  <path d="M92,52 Q108,30 134,32" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-opacity="0.8" {ROUND}/>')
    write("prop_cloud", svg(256, 136, "A puffy drifting cloud, 4 x 2.1 world units. Pivot at the centre.", defs, body))


def door():
    defs = (lin("plate", [(0, "#C9D4E6"), (0.5, "#9AA6C4"), (1, "#5A6480")], 0, 0, 1, 1) + "\n" +
            lin("band", [(0, "#FFC93C"), (1, "#F5A300")]))
    stripes = "".join(f'<path d="M{x},150 l16,-16 h14 l-16,16 z" fill="{INK}"/>' for x in range(10, 56, 20))
    body = (f'  <rect x="6" y="6" width="52" height="184" rx="8" fill="url(#plate)" stroke="{INK}" stroke-width="5"/>\n'
            f'  <rect x="8" y="134" width="48" height="16" fill="url(#band)"/>\n  {stripes}\n'
            f'  <path d="M8,134 h48 M8,150 h48" stroke="{INK}" stroke-width="3"/>\n'
            + "".join(f'  <circle cx="{x}" cy="{y}" r="3.5" fill="#C9D4E6" stroke="{INK}" stroke-width="2.5"/>\n'
                      for x in (16, 48) for y in (20, 70, 120, 176)) +
            f'  <path d="M20,30 V110" stroke="#FFFFFF" stroke-width="5" stroke-opacity="0.55" {ROUND}/>')
    write("prop_door", svg(64, 196, "A metal door with a warning band that a floor button slides open, "
                                    "1 x 3 world units. Pivot at the bottom centre.", defs, body))


def floor_button():
    defs = (lin("cap", [(0, "#FF8FA5"), (0.5, "#FF4F6D"), (1, "#D92B52")]) + "\n" +
            lin("base", [(0, "#9AA6C4"), (1, "#5A6480")]))
    body = (f'  <path d="M14,30 Q48,2 82,30 Z" fill="url(#cap)" stroke="{INK}" stroke-width="5" {ROUND}/>\n'
            f'  <path d="M30,20 Q42,12 54,13" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-opacity="0.7" {ROUND}/>\n'
            f'  <rect x="4" y="28" width="88" height="14" rx="6" fill="url(#base)" stroke="{INK}" stroke-width="5"/>')
    write("prop_floor_button", svg(96, 46, "A red floor button on a metal plate, 1.5 x 0.7 world units. "
                                           "Pivot at the bottom centre.", defs, body))


def laser_door():
    defs = (lin("post", [(0, "#C9D4E6"), (0.5, "#7D8CA3"), (1, "#4A5670")], 0, 0, 1, 0) + "\n" +
            lin("beam", [(0, "#FF77E9", 0), (0.5, "#FF77E9", 0.85), (1, "#FF77E9", 0)], 0, 0, 1, 0))
    zig = "M32,28 L24,52 L40,76 L24,100 L40,124 L24,148 L40,172 L32,188"
    body = (f'  <rect x="14" y="26" width="36" height="164" fill="url(#beam)"/>\n'
            f'  <path d="{zig}" fill="none" stroke="#FF5A36" stroke-width="7" {ROUND}/>\n'
            f'  <path d="{zig}" fill="none" stroke="#FFFFFF" stroke-width="3" {ROUND}/>\n'
            f'  <rect x="8" y="4" width="48" height="26" rx="8" fill="url(#post)" stroke="{INK}" stroke-width="5"/>\n'
            f'  <rect x="8" y="186" width="48" height="18" rx="6" fill="url(#post)" stroke="{INK}" stroke-width="5"/>\n'
            f'  <circle cx="32" cy="17" r="6" fill="#FF5A36" stroke="{INK}" stroke-width="3"/>')
    write("prop_laser_door", svg(64, 208, "A deadly door: an electric beam between two emitters, "
                                          "1 x 3.25 world units. Pivot at the bottom centre.", defs, body))


def coin():
    defs = (rad("face", [(0, "#FFF7B8"), (0.55, "#FFD93D"), (1, "#FFA912")], 0.35, 0.3, 0.75) + "\n" +
            rad("glow", [(0, "#FFF3A0", 0.7), (1, "#FFF3A0", 0)]))
    body = ('  <circle cx="32" cy="32" r="31" fill="url(#glow)"/>\n'
            '  <circle cx="32" cy="32" r="20" fill="url(#face)" stroke="#8A4B00" stroke-width="3"/>\n'
            '  <circle cx="32" cy="32" r="13" fill="none" stroke="#F5A300" stroke-width="3"/>\n'
            f'  <path d="M32,24 V40" stroke="#8A4B00" stroke-width="3" {ROUND}/>\n'
            f'  <path d="M22,22 Q26,17 32,16" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-opacity="0.8" {ROUND}/>')
    write("prop_coin", svg(64, 64, "A gold coin with its glow, 1 x 1 world unit. Pivot at the centre.", defs, body))


def beacon():
    defs = (lin("pole", [(0, "#C9D4E6"), (1, "#5A6480")], 0, 0, 1, 0) + "\n" +
            rad("bulb", [(0, "#FFFFFF"), (0.4, "#FFE066"), (1, "#FF8C42")], 0.35, 0.3, 0.7))
    body = (f'  <rect x="28" y="40" width="8" height="50" fill="url(#pole)" stroke="{INK}" stroke-width="4"/>\n'
            f'  <rect x="14" y="86" width="36" height="8" rx="4" fill="#4A5670" stroke="{INK}" stroke-width="4"/>\n'
            f'  <path d="M18,40 H46 L42,32 H22 Z" fill="#7D8CA3" stroke="{INK}" stroke-width="4" {ROUND}/>\n'
            f'  <circle cx="32" cy="20" r="14" fill="url(#bulb)" stroke="{INK}" stroke-width="5"/>\n'
            f'  <path d="M24,15 Q27,10 32,9" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-opacity="0.8" {ROUND}/>')
    write("prop_beacon", svg(64, 96, "A beacon whose bulb blinks (a glow over it), 1 x 1.5 world units. "
                                     "Pivot at the bottom centre.", defs, body))


def waypoint():
    defs = rad("ring", [(0, "#B8F5C4"), (0.6, "#4FD068"), (1, "#2E9A48")], 0.35, 0.3, 0.75)
    body = ('  <circle cx="32" cy="32" r="24" fill="url(#ring)" fill-opacity="0.35" stroke="#2E9A48" stroke-width="5"/>\n'
            f'  <path d="M26,46 V16 L44,23 L26,30" fill="#4FD068" stroke="{INK}" stroke-width="4" {ROUND}/>\n'
            f'  <circle cx="32" cy="32" r="4" fill="{INK}"/>')
    write("waypoint", svg(64, 64, "The waypoint marker of path layouts (a scene-building aid), 1 x 1 world unit. "
                                  "Pivot at the centre.", defs, body))


def main():
    cloud()
    door()
    floor_button()
    laser_door()
    coin()
    beacon()
    waypoint()
    print("wrote " + ", ".join(WRITTEN))


if __name__ == "__main__":
    main()
