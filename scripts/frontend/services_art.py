#!/usr/bin/env python3
"""Writes the art of the menu's platform services into assets/sprites: the daily gift's button,
panel, day plates, today's light and the collected tick; the leaderboard's button and cup; the
rate and profile-link buttons. Drawn with the front end's pieces (menu_art.py) in the game's flat
style (docs/art.md): Ink outlines, one soft gradient lit from the upper left, one highlight.

    python3 scripts/frontend/services_art.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_art import (BLUE, BLUE_LIP, GOLD, GOLD_LIP, GREEN, GREEN_LIP, INK, ORANGE, ORANGE_LIP, PANEL, TEAL,  # noqa: E402
                      TEAL_LIP, WRITTEN, f1, lin, panel_rect, round_button, star_path, svg, write)


def gift_box(cx, cy, s, ribbon="#FFD93D"):
    """A wrapped present centred at (cx, cy), s wide: a red box, its lid and a bow."""
    w, h = s, s * 0.72
    x, y = cx - w / 2, cy - h / 2 + s * 0.12
    lid = s * 0.2
    return (f'  <rect x="{f1(x)}" y="{f1(y)}" width="{f1(w)}" height="{f1(h)}" rx="{f1(s * 0.08)}" fill="#FF5A5F" stroke="{INK}" stroke-width="4.5"/>\n'
            f'  <rect x="{f1(x - s * 0.07)}" y="{f1(y - lid * 0.5)}" width="{f1(w + s * 0.14)}" height="{f1(lid)}" rx="{f1(s * 0.06)}" fill="#FF7A7E" stroke="{INK}" stroke-width="4.5"/>\n'
            f'  <rect x="{f1(cx - s * 0.09)}" y="{f1(y - lid * 0.5)}" width="{f1(s * 0.18)}" height="{f1(h + lid * 0.5)}" fill="{ribbon}" stroke="{INK}" stroke-width="4"/>\n'
            f'  <path d="M{f1(cx)},{f1(y - lid * 0.5)} C{f1(cx - s * 0.42)},{f1(y - s * 0.5)} {f1(cx - s * 0.42)},{f1(y + s * 0.02)} {f1(cx)},{f1(y - lid * 0.5)} '
            f'C{f1(cx + s * 0.42)},{f1(y - s * 0.5)} {f1(cx + s * 0.42)},{f1(y + s * 0.02)} {f1(cx)},{f1(y - lid * 0.5)} Z" fill="{ribbon}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <path d="M{f1(x + s * 0.06)},{f1(y + s * 0.1)} L{f1(x + s * 0.06)},{f1(y + h - s * 0.12)}" stroke="#FFFFFF" stroke-width="3.5" stroke-linecap="round" stroke-opacity="0.55"/>')


def cup(cx, cy, s):
    """A gold cup centred at (cx, cy), s wide, with its handles and foot."""
    t = cy - s * 0.42
    d = (f"M{f1(cx - s * 0.32)},{f1(t)} L{f1(cx + s * 0.32)},{f1(t)} C{f1(cx + s * 0.32)},{f1(t + s * 0.42)} "
         f"{f1(cx + s * 0.14)},{f1(t + s * 0.56)} {f1(cx)},{f1(t + s * 0.56)} C{f1(cx - s * 0.14)},{f1(t + s * 0.56)} "
         f"{f1(cx - s * 0.32)},{f1(t + s * 0.42)} {f1(cx - s * 0.32)},{f1(t)} Z")
    handles = (f"M{f1(cx - s * 0.3)},{f1(t + s * 0.08)} C{f1(cx - s * 0.56)},{f1(t + s * 0.06)} {f1(cx - s * 0.5)},{f1(t + s * 0.36)} {f1(cx - s * 0.22)},{f1(t + s * 0.36)} "
               f"M{f1(cx + s * 0.3)},{f1(t + s * 0.08)} C{f1(cx + s * 0.56)},{f1(t + s * 0.06)} {f1(cx + s * 0.5)},{f1(t + s * 0.36)} {f1(cx + s * 0.22)},{f1(t + s * 0.36)}")
    foot = (f'  <rect x="{f1(cx - s * 0.07)}" y="{f1(t + s * 0.54)}" width="{f1(s * 0.14)}" height="{f1(s * 0.16)}" fill="#F5A300" stroke="{INK}" stroke-width="4"/>\n'
            f'  <rect x="{f1(cx - s * 0.26)}" y="{f1(t + s * 0.7)}" width="{f1(s * 0.52)}" height="{f1(s * 0.14)}" rx="{f1(s * 0.05)}" fill="#F5A300" stroke="{INK}" stroke-width="4"/>')
    return (f'  <path d="{handles}" stroke="{INK}" stroke-width="11" fill="none" stroke-linecap="round"/>\n'
            f'  <path d="{handles}" stroke="#FFD93D" stroke-width="5" fill="none" stroke-linecap="round"/>\n'
            f'{foot}\n'
            f'  <path d="{d}" fill="url(#cup)" stroke="{INK}" stroke-width="4.5" stroke-linejoin="round"/>\n'
            f'  <path d="M{f1(cx - s * 0.2)},{f1(t + s * 0.08)} C{f1(cx - s * 0.2)},{f1(t + s * 0.26)} {f1(cx - s * 0.12)},{f1(t + s * 0.38)} {f1(cx - s * 0.04)},{f1(t + s * 0.44)}" '
            f'stroke="#FFFFFF" stroke-width="4" fill="none" stroke-linecap="round" stroke-opacity="0.7"/>\n'
            f'  <path d="{star_path(cx, t + s * 0.22, s * 0.11, s * 0.05)}" fill="#FFFFFF" fill-opacity="0.85"/>')


CUP = lin("cup", GOLD)


def with_defs(text, extra):
    """A drawing with one more gradient among its defs."""
    return text.replace("  </defs>", extra + "\n  </defs>", 1)


def buttons():
    write("ui_gift_button", round_button(96, ORANGE, ORANGE_LIP, gift_box(48, 44, 40),
                                         "The daily gift's button on the galaxy map: an orange round button with a wrapped present. Screen art, 96 x 96, the frame of ui_sound_on."))
    write("ui_trophy_button", with_defs(round_button(96, BLUE, BLUE_LIP, cup(48, 46, 50),
                                                     "The leaderboard's button on the title screen: a blue round button with a gold cup. Screen art, 96 x 96, the frame of ui_sound_on."), CUP))
    star = f'  <path d="{star_path(48, 46, 27, 12)}" fill="#FFD93D" stroke="{INK}" stroke-width="4.5" stroke-linejoin="round"/>\n' \
           f'  <path d="M38,36 L44,33" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" stroke-opacity="0.8"/>'
    write("ui_rate_button", round_button(96, GREEN, GREEN_LIP, star,
                                         "The rate-the-game button on the title screen: a green round button with a gold star. Screen art, 96 x 96, the frame of ui_sound_on."))
    bubble = (f'  <path d="M26,30 C26,24 30,20 36,20 L62,20 C68,20 72,24 72,30 L72,50 C72,56 68,60 62,60 L46,60 L34,72 L36,60 '
              f'C30,60 26,56 26,50 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="4.5" stroke-linejoin="round"/>\n'
              + "".join(f'  <circle cx="{x}" cy="40" r="4.5" fill="{TEAL_LIP}"/>\n' for x in (37, 49, 61)))
    write("ui_social_button", round_button(96, TEAL, TEAL_LIP, bubble.rstrip("\n"),
                                           "The button that opens the studio's profile page: a teal round button with a speech bubble. Screen art, 96 x 96, the frame of ui_sound_on."))
    write("ui_trophy", svg(96, 96, "The leaderboard's cup, alone, for the screen's title. Screen art, 96 x 96.", CUP, cup(48, 48, 78)))


def daily():
    defs = "\n".join([PANEL, lin("ribbon", ORANGE)])
    body = f"""{panel_rect(4, 44, 952, 512, 44)}
  <path d="M250,22 L210,22 L228,52 L210,82 L290,82 Z" fill="{ORANGE_LIP}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M710,22 L750,22 L732,52 L750,82 L670,82 Z" fill="{ORANGE_LIP}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <rect x="250" y="8" width="460" height="84" rx="22" fill="url(#ribbon)" stroke="{INK}" stroke-width="5"/>
  <path d="M276,22 L684,22" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-opacity="0.55"/>"""
    write("ui_daily_panel", svg(960, 560, "The daily gift's panel: a navy panel with an orange title ribbon; the five day plates, the words and the collect button go on it. Screen art, 960 x 560.", defs, body))

    defs = lin("plate", [(0, "#3E4584"), (1, "#262B57")])
    body = f"""  <rect x="6" y="10" width="148" height="178" rx="24" fill="#141833" stroke="{INK}" stroke-width="5"/>
  <rect x="6" y="4" width="148" height="178" rx="24" fill="url(#plate)" stroke="{INK}" stroke-width="5"/>
  <path d="M30,18 L130,18" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" stroke-opacity="0.18"/>
{gift_box(80, 96, 64)}"""
    write("ui_daily_day", svg(160, 192, "A day of the daily gift's series: a navy plate with a present; the day's name and its stars are drawn on it in Dosis. Screen art, 160 x 192.", defs, body))

    defs = lin("lit", [(0, "#FFF09A", 0.0), (1, "#FFD93D", 0.35)])
    body = f"""  <rect x="4" y="4" width="172" height="204" rx="30" fill="url(#lit)" stroke="#FFD93D" stroke-width="7"/>
  <rect x="4" y="4" width="172" height="204" rx="30" fill="none" stroke="{INK}" stroke-width="2.5" stroke-opacity="0.6"/>"""
    write("ui_daily_today", svg(180, 212, "Today's light round a day plate of the daily gift: a warm yellow frame, filled faintly towards the bottom. Screen art, 180 x 212, centred on a ui_daily_day.", defs, body))

    defs = lin("tick", GREEN)
    body = f"""  <circle cx="32" cy="35" r="27" fill="{GREEN_LIP}" stroke="{INK}" stroke-width="4.5"/>
  <circle cx="32" cy="31" r="27" fill="url(#tick)" stroke="{INK}" stroke-width="4.5"/>
  <path d="M19,32 L28,41 L46,22" stroke="{INK}" stroke-width="12" fill="none" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M19,32 L28,41 L46,22" stroke="#FFFFFF" stroke-width="5.5" fill="none" stroke-linecap="round" stroke-linejoin="round"/>"""
    write("ui_daily_tick", svg(64, 68, "The tick of a collected day of the daily gift: a green badge with a white tick. Screen art, 64 x 68.", defs, body))
    defs = lin("badge", [(0, "#FF8A8E"), (1, "#E8333B")])
    body = f"""  <circle cx="20" cy="22" r="16" fill="#9E1B22" stroke="{INK}" stroke-width="4"/>
  <circle cx="20" cy="19" r="16" fill="url(#badge)" stroke="{INK}" stroke-width="4"/>
  <path d="M20,10 L20,21" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>
  <circle cx="20" cy="27" r="2.8" fill="#FFFFFF"/>"""
    write("ui_daily_badge", svg(40, 40, "The badge on the daily gift's button while a gift is due: a red dot with a white exclamation mark. Screen art, 40 x 40.", defs, body))


def main():
    buttons()
    daily()
    for n in WRITTEN:
        print(f"wrote assets/sprites/{n}.svg")


if __name__ == "__main__":
    main()
