#!/usr/bin/env python3
"""Writes the art of the desktop pieces into assets/sprites: the Quit and settings buttons, the
settings panel's switches and the application icon `app_icon` (the window's icon, installed as
the hicolor scalable icon the desktop file names). Drawn like the rest of the front end, with
the pieces of menu_art.py.

    python3 scripts/frontend/desktop_art.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import menu_art as art  # noqa: E402
from menu_art import INK, f1, lin, rad, round_button, pill_button, svg, write  # noqa: E402


def quit_button():
    # A power symbol: an open ring with a bar through its gap.
    ring = "M33,34 A22,22 0 1 0 63,34"
    icon = (f'  <path d="{ring}" stroke="{INK}" stroke-width="15" fill="none" stroke-linecap="round"/>\n'
            f'  <path d="{ring}" stroke="#FFFFFF" stroke-width="7" fill="none" stroke-linecap="round"/>\n'
            f'  <path d="M48,22 L48,46" stroke="{INK}" stroke-width="15" stroke-linecap="round"/>\n'
            f'  <path d="M48,22 L48,46" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"/>')
    write("ui_quit_button", round_button(96, art.RED, art.RED_LIP, icon, "Quit button of the title screen: a red round button with a power symbol. Screen art, 96 x 96, the frame of ui_back_button."))


def settings_button():
    # A gear: eight teeth round a ring with a hole.
    import math
    pts = []
    for i in range(16):
        a = math.radians(i * 22.5 - 90)
        r = 26 if i % 2 == 0 else 19
        for da in (-6, 6):
            b = a + math.radians(da)
            pts.append(f"{f1(48 + r * math.cos(b))},{f1(44 + r * math.sin(b))}")
    gear = "M" + " L".join(pts) + " Z"
    icon = (f'  <path d="{gear}" fill="#FFFFFF" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
            f'  <circle cx="48" cy="44" r="8" fill="{art.TEAL_LIP}" stroke="{INK}" stroke-width="4"/>')
    write("ui_settings_button", round_button(96, art.TEAL, art.TEAL_LIP, icon, "Settings button of the title screen and the pause panel: a teal round button with a white gear. Screen art, 96 x 96, the frame of ui_sound_on."))


def switches():
    for name, face, lip, what in (("ui_switch_on", art.GREEN, art.GREEN_LIP, "on (green)"),
                                  ("ui_switch_off", [(0, "#B8BDD8"), (0.55, "#8E94B8"), (1, "#72789E")], "#4B5075", "off (grey)")):
        write(name, pill_button(200, 72, face, lip, "", f"A switch of the settings panel, {what}; its value is written on it in Dosis. Screen art, 200 x 72."))


def app_icon():
    """The application icon: Nuko flying across a round patch of the galaxy, a golden star
    behind him; outlined in Ink like every picture of the game. 256 x 256, scalable."""
    defs = "\n".join([
        rad("sky", [(0, "#5B3FA8"), (0.55, "#2A2F7B"), (1, "#141833")], 0.38, 0.32, 0.75),
        lin("gold", art.GOLD),
    ])
    stars = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" fill-opacity="{o}"/>'
                    for x, y, r, o in ((62, 80, 3, 0.9), (190, 64, 2.5, 0.8), (208, 150, 3, 0.7),
                                       (84, 190, 2, 0.7), (150, 206, 2.5, 0.8), (44, 134, 2, 0.6)))
    nuko = art.nuko_flying()
    body = f"""  <circle cx="128" cy="128" r="118" fill="url(#sky)" stroke="{INK}" stroke-width="8"/>
  {stars}
  <path d="{art.star_path(206, 68, 30, 13)}" fill="url(#gold)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
  <g transform="translate(26 36) scale(1.1)">
{nuko}
  </g>
  <path d="M52,70 A96,96 0 0 1 120,30" stroke="#FFFFFF" stroke-width="8" fill="none" stroke-linecap="round" stroke-opacity="0.35"/>"""
    write("app_icon", svg(256, 256, "The application icon (window, desktop menus; installed as the hicolor scalable icon): Nuko flying across a round patch of the galaxy before a golden star. 256 x 256.", defs, body))


def main():
    quit_button()
    settings_button()
    switches()
    app_icon()
    for n in art.WRITTEN:
        print(f"wrote assets/sprites/{n}.svg")


if __name__ == "__main__":
    main()
