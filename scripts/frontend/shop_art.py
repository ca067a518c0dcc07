#!/usr/bin/env python3
"""Writes the shop's SVG art into assets/sprites: the weapon shop's panel and its weapon card,
the arrows, the buy button (and its blocked face), the price tag, the continue and get-more
buttons, the shop tutorial's pointing arrow, the menu's shop button and windows, and the stardust
packs of the stardust store. The weapons themselves are the weapon icons (ui_weapon_icon_*), the
side gun and the heart their own sprites (pickup_sidegun, ui_heart_full).

Drawn like the rest of the front end (scripts/frontend/menu_art.py, docs/art.md): Ink outlines,
one soft gradient lit from the upper left, one highlight. Screen art: 1 unit = 1 logical pixel.

    python3 scripts/frontend/shop_art.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_art import (BLUE, BLUE_LIP, GOLD, GOLD_LIP, GREEN, GREEN_LIP, INK, ORANGE, ORANGE_LIP, PANEL,  # noqa: E402
                      TEAL, TEAL_LIP, WRITTEN, f1, lin, panel_rect, pill_button, rad, round_button, sparkle_path,
                      star_path, svg, title_ribbon, write)

GREY = [(0, "#C9CDE0"), (0.55, "#9CA1BC"), (1, "#7C8199")]
GREY_LIP = "#545970"


def chevron(cx, cy, w, h, left=False):
    """A fat chevron pointing right (or left), drawn as a thick round stroke."""
    s = -1 if left else 1
    return (f'  <path d="M{f1(cx - s * w / 2)},{f1(cy - h / 2)} L{f1(cx + s * w / 2)},{f1(cy)} '
            f'L{f1(cx - s * w / 2)},{f1(cy + h / 2)}" fill="none" stroke="{INK}" stroke-width="22" '
            f'stroke-linecap="round" stroke-linejoin="round"/>\n'
            f'  <path d="M{f1(cx - s * w / 2)},{f1(cy - h / 2)} L{f1(cx + s * w / 2)},{f1(cy)} '
            f'L{f1(cx - s * w / 2)},{f1(cy + h / 2)}" fill="none" stroke="#FFFFFF" stroke-width="11" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def shop_panel():
    defs = "\n".join([PANEL, lin("ribbon", TEAL), lin("well", [(0, "#141833"), (1, "#2E3466")])])
    body = f"""{panel_rect(4, 44, 752, 512, 44)}
  <rect x="200" y="96" width="360" height="330" rx="30" fill="url(#well)" fill-opacity="0.85" stroke="{INK}" stroke-width="4"/>
{title_ribbon(TEAL_LIP)}"""
    write("ui_shop_panel", svg(760, 560, "The weapon shop of a level: a navy panel with a teal title ribbon (\"SHOP\" is drawn on it in Dosis) and a dark well for the weapon card (x 200 to 560, y 96 to 426). Screen art, 760 x 560.", defs, body))


def weapon_card():
    defs = "\n".join([lin("card", [(0, "#4C5AA8"), (1, "#2E3678")]),
                      rad("glow", [(0, "#FFF3B0", 0.85), (0.5, "#FFD93D", 0.3), (1, "#FFD93D", 0)])])
    sparkles = "".join(f'  <path d="{sparkle_path(x, y, r, r * 0.3)}" fill="#FFFFFF" fill-opacity="0.8"/>\n'
                       for x, y, r in [(44, 52, 10), (196, 70, 8), (182, 196, 11), (58, 186, 7)])
    body = f"""  <rect x="6" y="6" width="228" height="228" rx="34" fill="url(#card)" stroke="{INK}" stroke-width="5"/>
  <circle cx="120" cy="122" r="96" fill="url(#glow)"/>
  <path d="M40,24 L200,24" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-opacity="0.35"/>
{sparkles}"""
    write("ui_shop_card", svg(240, 240, "The card behind the weapon on show in the shop: a blue tile with a warm glow and sparkles; the weapon's icon is drawn over it. Screen art, 240 x 240.", defs, body))


def arrows():
    write("ui_shop_arrow_right", round_button(112, ORANGE, ORANGE_LIP, chevron(60, 52, 22, 40),
                                              "Shop arrow: the next weapon. An orange round button with a white chevron pointing right. Screen art, 112 x 112; same frame as ui_shop_arrow_left."))
    write("ui_shop_arrow_left", round_button(112, ORANGE, ORANGE_LIP, chevron(52, 52, 22, 40, left=True),
                                             "Shop arrow: the previous weapon. An orange round button with a white chevron pointing left. Screen art, 112 x 112; same frame as ui_shop_arrow_right."))


def buttons():
    write("ui_shop_buy", pill_button(260, 96, GREEN, GREEN_LIP, "", "The shop's buy button: a green pill (\"BUY\" is drawn on it in Dosis). Screen art, 260 x 96; same frame as ui_shop_buy_blocked."))
    tick = (f'  <path d="M28,42 L42,56 L66,28" fill="none" stroke="{INK}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>\n'
            f'  <path d="M28,42 L42,56 L66,28" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>')
    write("ui_shop_buy_blocked", pill_button(260, 96, GREY, GREY_LIP, tick, "The shop's buy button on the weapon Nuko already has: grey with a tick on the left (\"EQUIPPED\" is drawn right of it). Screen art, 260 x 96; same frame as ui_shop_buy."))
    write("ui_shop_continue", pill_button(300, 96, ORANGE, ORANGE_LIP, chevron(256, 40, 14, 26), "The shop's continue button: an orange pill with a chevron on the right (\"CONTINUE\" is drawn on it). Screen art, 300 x 96."))
    plus = (f'  <path d="M56,32 L56,72 M36,52 L76,52" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>\n'
            f'  <path d="M56,32 L56,72 M36,52 L76,52" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round"/>')
    write("ui_shop_more", round_button(112, TEAL, TEAL_LIP, plus, "Get more stardust: a teal round button with a plus (the stardust icon sits beside it). Screen art, 112 x 112."))
    write("ui_shop_item_button", pill_button(220, 96, BLUE, BLUE_LIP, "", "The button under a side gun or the spare heart in the shop: a blue pill (the item's picture, count and price go on it). Screen art, 220 x 96."))


def price_tag():
    defs = lin("tag", GOLD)
    body = f"""  <path d="M26,8 L184,8 C192,8 196,12 196,20 L196,52 C196,60 192,64 184,64 L26,64 L6,36 Z" fill="{GOLD_LIP}" stroke="{INK}" stroke-width="5" stroke-linejoin="round" transform="translate(0 4)"/>
  <path d="M26,8 L184,8 C192,8 196,12 196,20 L196,52 C196,60 192,64 184,64 L26,64 L6,36 Z" fill="url(#tag)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <circle cx="30" cy="36" r="6" fill="#FFFFFF" stroke="{INK}" stroke-width="4"/>
  <path d="M48,18 L180,18" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" stroke-opacity="0.6"/>"""
    write("ui_shop_price_tag", svg(200, 72, "A price tag: a gold label with a hole on the left; the stardust icon and the price are drawn over it. Screen art, 200 x 72.", defs, body))


def tutorial_arrow():
    defs = lin("arrow", [(0, "#FFF6B0"), (0.5, "#FFE14D"), (1, "#FFB81C")])
    shape = "M34,6 L62,6 L62,46 L84,46 L48,90 L12,46 L34,46 Z"
    body = f"""  <path d="{shape}" fill="{GOLD_LIP}" stroke="{INK}" stroke-width="5" stroke-linejoin="round" transform="translate(0 4)"/>
  <path d="{shape}" fill="url(#arrow)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M40,14 L40,44" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-opacity="0.75"/>"""
    write("ui_tutorial_arrow", svg(96, 100, "The shop tutorial's arrow: a bright yellow arrow pointing down at the control to tap next. Screen art, 96 x 100; turned for the other ways.", defs, body))


def shop_button():
    bag = (f'  <path d="M30,50 L82,50 L76,84 C75,88 72,90 68,90 L44,90 C40,90 37,88 36,84 Z" fill="#FFF6E0" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
           f'  <path d="M42,50 C42,34 70,34 70,50" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>\n'
           f'  <path d="{star_path(56, 70, 12, 5.5)}" fill="#FFD93D" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    write("ui_shop_button", round_button(112, GOLD, GOLD_LIP, bag, "The menu's shop button on the header bar: a gold round button with a shopping bag marked with stardust. Screen art, 112 x 112."))


def windows():
    for name, edge, glow, comment in [
        ("ui_shop_window", "#5A63A8", 0, "A window of the menu's shop: a navy tile with a soft inner edge; the article's picture, name and price go on it. Screen art, 220 x 280; same frame as ui_shop_window_lit."),
        ("ui_shop_window_lit", "#FFD93D", 1, "A window of the menu's shop, lit (the one chosen): the same tile with a gold edge and a warm glow. Screen art, 220 x 280; same frame as ui_shop_window."),
    ]:
        defs = "\n".join([lin("tile", [(0, "#3A4282"), (1, "#262B59")]),
                          rad("glow", [(0, "#FFE27A", 0.45), (1, "#FFE27A", 0)])])
        lit = '  <rect x="6" y="6" width="208" height="268" rx="30" fill="url(#glow)"/>\n' if glow else ""
        body = f"""  <rect x="6" y="6" width="208" height="268" rx="30" fill="url(#tile)" stroke="{INK}" stroke-width="5"/>
{lit}  <rect x="16" y="16" width="188" height="248" rx="22" fill="none" stroke="{edge}" stroke-width="{6 if glow else 4}" stroke-opacity="{1 if glow else 0.6}"/>
  <path d="M40,26 L180,26" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" stroke-opacity="0.25"/>"""
        write(name, svg(220, 280, comment, defs, body))


def packs():
    """The stardust store's packs: a pouch, a sack and a chest brimming with stardust."""
    def stars(points):
        return "".join(f'  <path d="{star_path(x, y, r, r * 0.46)}" fill="url(#dust)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n'
                       for x, y, r in points)
    dust = lin("dust", [(0, "#FFF6B0"), (0.6, "#FFD93D"), (1, "#F5A300")])
    cloth = lin("cloth", [(0, "#B892FF"), (1, "#7B4FD8")])
    wood = lin("wood", [(0, "#E0995A"), (1, "#A65E2A")])
    pouch = (f'  <path d="M44,70 C30,92 26,132 40,150 C52,164 108,164 120,150 C134,132 130,92 116,70 Z" fill="url(#cloth)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
             f'  <path d="M48,70 L112,70" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>\n'
             + stars([(80, 52, 20), (58, 60, 12), (102, 58, 13)]))
    sack = (f'  <path d="M34,64 C14,96 12,140 30,156 C48,170 112,170 130,156 C148,140 146,96 126,64 Z" fill="url(#cloth)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
            f'  <path d="M38,64 L122,64" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>\n'
            + stars([(80, 40, 22), (52, 50, 15), (108, 48, 16), (66, 28, 11), (96, 24, 10)]))
    chest = (f'  <rect x="20" y="82" width="120" height="74" rx="10" fill="url(#wood)" stroke="{INK}" stroke-width="5"/>\n'
             f'  <path d="M20,100 L140,100" stroke="{INK}" stroke-width="5"/>\n'
             f'  <rect x="70" y="94" width="20" height="22" rx="4" fill="#FFD93D" stroke="{INK}" stroke-width="4"/>\n'
             + stars([(80, 58, 24), (48, 66, 17), (112, 64, 18), (62, 40, 12), (98, 38, 13), (80, 26, 9), (34, 80, 10), (126, 80, 10)]))
    for name, drawing, what in [("ui_stardust_pack_small", pouch, "a pouch of stardust"),
                                ("ui_stardust_pack_medium", sack, "a full sack of stardust"),
                                ("ui_stardust_pack_large", chest, "a chest brimming with stardust")]:
        write(name, svg(160, 170, f"A pack of the stardust store: {what}. Screen art, 160 x 170.", "\n".join([dust, cloth, wood]), drawing))


def main():
    shop_panel()
    weapon_card()
    arrows()
    buttons()
    price_tag()
    tutorial_arrow()
    shop_button()
    windows()
    packs()
    for n in WRITTEN:
        print(f"wrote assets/sprites/{n}.svg")


if __name__ == "__main__":
    main()
