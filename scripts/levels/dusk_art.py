#!/usr/bin/env python3
"""Writes the art of the green planet at dusk (the look of Nivel102) into assets/sprites: its sky,
far and near background layers, its ground and platform, and its props and set pieces.

The same flat style as the rest of the game (docs/art.md): Ink outlines, one soft gradient lit
from the upper left, one highlight, round caps and joins. The evening shows in the colours: an
indigo-to-coral sky with a low sun, lilac far hills, deep green near hills caught by a warm rim
of light, lamps and windows lit. Background layers are screen art (1 unit = 1 logical pixel) and
tile sideways without a seam (their hills are periodic curves; what stands near an edge is drawn
again 1280 units over). Props are world art (64 units = 1 world unit), standing on their bottom
centre. The ground and platform keep world 1's shapes (so the surface lines and tiling stay
exact) in the evening colours.

    python3 scripts/levels/dusk_art.py
"""
import math
import os
import random
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "frontend"))

# The SVG pieces every art script shares (document, gradients, numbers, the list of what was written).
from menu_art import INK, SPRITES, WRITTEN, f1, lin, rad, svg, write  # noqa: E402

W, H = 1280, 720


# ---- periodic hills ----------------------------------------------------------------------------

def hill(base, waves):
    """A height function periodic over the layer's width: waves are (amplitude, cycles, phase)."""
    return lambda x: base + sum(a * math.sin(2 * math.pi * k * x / W + p) for a, k, p in waves)


def hill_path(fn, x0=-80, x1=W + 80, step=10, bottom=H + 4):
    pts = [(x, fn(x)) for x in range(x0, x1 + 1, step)]
    d = f"M{x0},{bottom} L" + " L".join(f"{x},{f1(y)}" for x, y in pts) + f" L{x1},{bottom} Z"
    return d


def ridge_path(fn, x0=-80, x1=W + 80, step=10, dy=0.0):
    return "M" + " L".join(f"{x},{f1(fn(x) + dy)}" for x in range(x0, x1 + 1, step))


def wrapped(xs, margin=150):
    """Each x, and its copy one layer over when it stands near an edge."""
    out = []
    for x in xs:
        out.append(x)
        if x < margin:
            out.append(x + W)
        if x > W - margin:
            out.append(x - W)
    return out


# ---- sky -----------------------------------------------------------------------------------------

def sky():
    rnd = random.Random(7)
    defs = "\n".join([
        lin("sky", [(0, "#2E2A6E"), (0.3, "#5B4696"), (0.55, "#B05A93"), (0.78, "#F08A78"), (1, "#FFD08A")]),
        rad("sun", [(0, "#FFF6D8"), (0.2, "#FFE3A0"), (0.42, "#FFB978", 0.55), (1, "#FF9A6B", 0)]),
        rad("moonGlow", [(0, "#FFFFFF", 0.35), (1, "#FFFFFF", 0)]),
    ])
    body = ['  <rect width="1280" height="720" fill="url(#sky)"/>']
    # The first stars, only where the sky is already dark.
    for _ in range(46):
        x, y = rnd.uniform(10, 1270), rnd.uniform(8, 250) ** 1.0
        r = rnd.choice([1.2, 1.5, 1.8, 2.4])
        op = max(0.25, 0.95 - y / 300)
        body.append(f'  <circle cx="{f1(x)}" cy="{f1(y)}" r="{r}" fill="#FFFFFF" fill-opacity="{op:.2f}"/>')
    for x, y in [(330, 60), (760, 40), (1130, 95)]:
        body.append(f'  <path d="M{x},{y - 9} L{x + 2.2},{y - 2.2} {x + 9},{y} {x + 2.2},{y + 2.2} {x},{y + 9} '
                    f'{x - 2.2},{y + 2.2} {x - 9},{y} {x - 2.2},{y - 2.2} Z" fill="#FFFFFF" fill-opacity="0.85"/>')
    # A crescent moon, upper left.
    body.append('  <circle cx="200" cy="110" r="70" fill="url(#moonGlow)"/>')
    body.append('  <path d="M214,74 A40,40 0 1 0 236,136 A32,32 0 1 1 214,74 Z" fill="#FFF6D8" '
                'stroke="#C9B6E8" stroke-width="3" stroke-linejoin="round"/>')
    # The sun, low on the right, about to set behind the hills.
    body.append('  <circle cx="930" cy="520" r="300" fill="url(#sun)"/>')
    body.append('  <circle cx="930" cy="520" r="74" fill="#FFE8B0"/>')
    body.append('  <path d="M880,488 A60,60 0 0 1 930,458" stroke="#FFFFFF" stroke-width="6" '
                'stroke-linecap="round" fill="none" stroke-opacity="0.6"/>')
    write("bg_world1_dusk_sky", svg(W, H, "World 1 at dusk, sky: indigo to coral, the first stars, a crescent "
                                          "moon and the low sun. Screen layer, drawn behind everything and not "
                                          "scrolled.", defs, "\n".join(body)))


# ---- far layer: sunset clouds, lilac hills with a village -----------------------------------------

def cloud_streak(x, y, w, h):
    """A long low cloud lit from below by the sun."""
    r = h / 2
    return (f'<path d="M{f1(x + r)},{f1(y + h)} C{f1(x - r * 0.4)},{f1(y + h)} {f1(x - r * 0.4)},{f1(y + h * 0.2)} '
            f'{f1(x + r * 1.2)},{f1(y + h * 0.25)} C{f1(x + w * 0.25)},{f1(y - h * 0.6)} {f1(x + w * 0.55)},{f1(y - h * 0.5)} '
            f'{f1(x + w * 0.62)},{f1(y + h * 0.05)} C{f1(x + w * 0.8)},{f1(y - h * 0.2)} {f1(x + w + r * 0.5)},{f1(y + h * 0.3)} '
            f'{f1(x + w - r * 0.2)},{f1(y + h)} Z" fill="url(#cloud)" stroke="#B0608A" stroke-width="2.5" '
            f'stroke-linejoin="round"/>')


def far():
    back = hill(452, [(22, 2, 0.4), (12, 5, 1.9), (6, 9, 0.2)])
    mid = hill(520, [(26, 3, 2.1), (10, 7, 0.6), (5, 11, 2.8)])
    defs = "\n".join([
        lin("cloud", [(0, "#FFD2B8"), (0.6, "#F4A3A8"), (1, "#D8789E")]),
        lin("hillBack", [(0, "#B79AD6"), (1, "#9C80C4")]),
        lin("hillMid", [(0, "#7E8FC8"), (1, "#6678B4")]),
        rad("window", [(0, "#FFF3B0"), (0.5, "#FFD36B", 0.8), (1, "#FFB04F", 0)]),
    ])
    body = []
    for x, y, w, h in [(60, 200, 220, 26), (470, 150, 280, 30), (860, 250, 200, 22), (1050, 120, 240, 28)]:
        for xx in (x - W, x, x + W):  # the copies off either side show where it crosses an edge
            body.append("  " + cloud_streak(xx, y, w, h))
    body.append(f'  <path d="{hill_path(back)}" fill="url(#hillBack)" stroke="#8A70B4" stroke-width="2.5" '
                f'stroke-linejoin="round"/>')
    # Poplars on the far ridge, paler than the near ones.
    for x in wrapped([70, 210, 240, 520, 690, 720, 980, 1180]):
        y = back(x) + 4
        body.append(f'  <path d="M{x},{f1(y)} L{x},{f1(y - 16)}" stroke="#8A70B4" stroke-width="3" '
                    f'stroke-linecap="round"/>')
        body.append(f'  <ellipse cx="{x}" cy="{f1(y - 30)}" rx="8" ry="20" fill="#A88CCD" stroke="#8A70B4" '
                    f'stroke-width="2.5"/>')
    body.append(f'  <path d="{hill_path(mid)}" fill="url(#hillMid)" stroke="#56679F" stroke-width="3" '
                f'stroke-linejoin="round"/>')
    body.append(f'  <path d="{ridge_path(mid, dy=7)}" stroke="#A7B4E8" stroke-width="3" stroke-linecap="round" '
                f'fill="none" stroke-opacity="0.5"/>')
    # A little village on the mid hills: houses with lit windows, a church tower.
    for x, kind in [(150, "house"), (190, "house"), (600, "tower"), (640, "house"), (1030, "house"),
                    (1066, "house"), (1240, "house")]:
        for xx in wrapped([x]):
            y = mid(xx) + 6
            if kind == "tower":
                body.append(f'  <rect x="{xx - 9}" y="{f1(y - 54)}" width="18" height="54" fill="#5A6AA6" '
                            f'stroke="#46568E" stroke-width="2.5"/>')
                body.append(f'  <path d="M{xx - 12},{f1(y - 54)} L{xx},{f1(y - 76)} L{xx + 12},{f1(y - 54)} Z" '
                            f'fill="#8A5E9E" stroke="#46568E" stroke-width="2.5" stroke-linejoin="round"/>')
                body.append(f'  <circle cx="{xx}" cy="{f1(y - 40)}" r="9" fill="url(#window)"/>')
                body.append(f'  <rect x="{xx - 3}" y="{f1(y - 44)}" width="6" height="8" rx="1.5" fill="#FFE08A"/>')
            else:
                body.append(f'  <rect x="{xx - 14}" y="{f1(y - 26)}" width="28" height="26" fill="#5A6AA6" '
                            f'stroke="#46568E" stroke-width="2.5"/>')
                body.append(f'  <path d="M{xx - 18},{f1(y - 24)} L{xx},{f1(y - 40)} L{xx + 18},{f1(y - 24)} Z" '
                            f'fill="#8A5E9E" stroke="#46568E" stroke-width="2.5" stroke-linejoin="round"/>')
                body.append(f'  <circle cx="{xx}" cy="{f1(y - 14)}" r="9" fill="url(#window)"/>')
                body.append(f'  <rect x="{xx - 4}" y="{f1(y - 18)}" width="8" height="8" rx="1.5" fill="#FFE08A"/>')
    write("bg_world1_dusk_far", svg(W, H, "World 1 at dusk, far parallax: sunset clouds, lilac hills with poplars "
                                          "and a village with lit windows. Screen layer; tiles horizontally; "
                                          "transparent above.", defs, "\n".join(body)))


# ---- near layer: deep green hills, rim-lit trees, glowing mushrooms and fireflies -------------------

def near():
    back = hill(596, [(18, 2, 1.2), (9, 5, 0.3), (4, 13, 1.7)])
    front = hill(628, [(12, 3, 2.6), (6, 7, 1.1)])
    defs = "\n".join([
        lin("grassBack", [(0, "#4FA66A"), (1, "#3A8A5C")]),
        lin("grass", [(0, "#4DB25E"), (0.4, "#3A9A50"), (1, "#2A7A44")]),
        rad("canopy", [(0, "#7FD06A"), (0.6, "#3F9C55"), (1, "#2C7A48")], cx=0.35, cy=0.3, r=0.8),
        rad("bush", [(0, "#6CC267"), (1, "#2C7A48")], cx=0.4, cy=0.3, r=0.8),
        rad("firefly", [(0, "#FAFFC8"), (0.35, "#E2FF7A", 0.7), (1, "#C8F060", 0)]),
        rad("capGlow", [(0, "#9DF7FF", 0.6), (1, "#5EE6D0", 0)]),
    ])
    body = [f'  <path d="{hill_path(back)}" fill="url(#grassBack)" stroke="{INK}" stroke-width="4" '
            f'stroke-linejoin="round"/>',
            f'  <path d="{ridge_path(back, dy=5)}" stroke="#FFC48A" stroke-width="3.5" stroke-linecap="round" '
            f'fill="none" stroke-opacity="0.55"/>']
    # Round trees on the back hills, their crowns caught by the last warm light.
    for x, r in [(90, 30), (330, 36), (560, 26), (800, 34), (1010, 28), (1200, 32)]:
        for xx in wrapped([x]):
            y = back(xx) + 6
            trunk = r * 2.1
            body.append(f'  <rect x="{f1(xx - 4.5)}" y="{f1(y - trunk)}" width="9" height="{f1(trunk)}" rx="3.3" '
                        f'fill="#7A4E3A" stroke="{INK}" stroke-width="4"/>')
            cy = y - trunk - r * 0.55
            body.append(f'  <circle cx="{xx}" cy="{f1(cy)}" r="{r}" fill="url(#canopy)" stroke="{INK}" '
                        f'stroke-width="4"/>')
            body.append(f'  <path d="M{f1(xx - r * 0.6)},{f1(cy - r * 0.25)} A{r * 0.62},{r * 0.62} 0 0 1 '
                        f'{f1(xx + r * 0.1)},{f1(cy - r * 0.78)}" stroke="#FFD7A0" stroke-width="3.3" '
                        f'stroke-linecap="round" fill="none" stroke-opacity="0.7"/>')
    body.append(f'  <path d="{hill_path(front)}" fill="url(#grass)" stroke="{INK}" stroke-width="4" '
                f'stroke-linejoin="round"/>')
    # Bushes and tall grass on the front hills.
    for x, s in [(230, 1.0), (470, 0.8), (690, 1.1), (930, 0.9), (1130, 1.0)]:
        for xx in wrapped([x]):
            y = front(xx) + 8
            w2, h = 42 * s, 36 * s
            body.append(f'  <path d="M{f1(xx - w2)},{f1(y)} C{f1(xx - w2 - 10 * s)},{f1(y - h * 0.6)} '
                        f'{f1(xx - w2 * 0.4)},{f1(y - h * 1.1)} {f1(xx - w2 * 0.1)},{f1(y - h * 0.8)} '
                        f'C{f1(xx)},{f1(y - h * 1.5)} {f1(xx + w2 * 0.7)},{f1(y - h * 1.3)} {f1(xx + w2 * 0.6)},{f1(y - h * 0.7)} '
                        f'C{f1(xx + w2 + 12 * s)},{f1(y - h * 0.8)} {f1(xx + w2 + 10 * s)},{f1(y - h * 0.1)} '
                        f'{f1(xx + w2)},{f1(y)} Z" fill="url(#bush)" stroke="{INK}" stroke-width="4" '
                        f'stroke-linejoin="round"/>')
            body.append(f'  <path d="M{f1(xx - w2 * 0.55)},{f1(y - h * 0.75)} Q{f1(xx - w2 * 0.3)},{f1(y - h * 1.05)} '
                        f'{f1(xx - w2 * 0.05)},{f1(y - h * 0.95)}" stroke="#FFD7A0" stroke-width="3.5" '
                        f'stroke-linecap="round" fill="none" stroke-opacity="0.7"/>')
    for x in [40, 140, 390, 610, 850, 1060, 1250]:
        for xx in wrapped([x]):
            y = front(xx) + 10
            body.append(f'  <path d="M{xx - 10},{f1(y)} Q{xx - 10},{f1(y - 12)} {xx - 14},{f1(y - 20)} '
                        f'Q{xx - 4},{f1(y - 14)} {xx},{f1(y - 8)} Q{xx + 2},{f1(y - 20)} {xx + 6},{f1(y - 28)} '
                        f'Q{xx + 9},{f1(y - 16)} {xx + 8},{f1(y - 8)} Q{xx + 13},{f1(y - 16)} {xx + 20},{f1(y - 18)} '
                        f'Q{xx + 14},{f1(y - 10)} {xx + 13},{f1(y)} Z" fill="#3E9A55" stroke="{INK}" '
                        f'stroke-width="3" stroke-linejoin="round"/>')
    # Glowing toadstools: teal caps that shine in the dusk.
    for x, s in [(300, 1.0), (318, 0.7), (760, 0.9), (1180, 1.0), (1196, 0.65)]:
        for xx in wrapped([x]):
            y = front(xx) + 6
            body.append(f'  <circle cx="{xx}" cy="{f1(y - 16 * s)}" r="{f1(26 * s)}" fill="url(#capGlow)"/>')
            body.append(f'  <rect x="{f1(xx - 3.5 * s)}" y="{f1(y - 14 * s)}" width="{f1(7 * s)}" height="{f1(14 * s)}" '
                        f'rx="2" fill="#FFE8C7" stroke="{INK}" stroke-width="3"/>')
            body.append(f'  <path d="M{f1(xx - 13 * s)},{f1(y - 12 * s)} Q{f1(xx - 12 * s)},{f1(y - 26 * s)} '
                        f'{xx},{f1(y - 26 * s)} Q{f1(xx + 12 * s)},{f1(y - 26 * s)} {f1(xx + 13 * s)},{f1(y - 12 * s)} Z" '
                        f'fill="#5EE6D0" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
            body.append(f'  <circle cx="{f1(xx - 4 * s)}" cy="{f1(y - 19 * s)}" r="{f1(2.2 * s)}" fill="#FFFFFF" '
                        f'fill-opacity="0.8"/>')
    # Fireflies hanging over the hills (more drift by in the level itself).
    rnd = random.Random(11)
    for _ in range(16):
        x = rnd.uniform(0, W)
        y = back(x) - rnd.uniform(20, 110)
        for xx in wrapped([x]):
            body.append(f'  <circle cx="{f1(xx)}" cy="{f1(y)}" r="9" fill="url(#firefly)"/>')
            body.append(f'  <circle cx="{f1(xx)}" cy="{f1(y)}" r="2" fill="#FAFFD8"/>')
    write("bg_world1_dusk_near", svg(W, H, "World 1 at dusk, near parallax: deep green hills with a warm rim of "
                                           "light, round trees, bushes, glowing toadstools and fireflies. Screen "
                                           "layer; tiles horizontally; transparent above.", defs, "\n".join(body)))


# ---- ground and platform: world 1's shapes in the evening colours ----------------------------------

EVENING = {
    "#7FDB5A": "#5CC466", "#55BF45": "#3FA257", "#3A9A3C": "#2C7C48", "#B6F08A": "#FFC98A",
    "#A86B3C": "#8A5540", "#7A4526": "#5E3426", "#8A5430": "#6E4032", "#6E3F22": "#52301F",
    "#C98F5E": "#D9A07A", "#95592F": "#754334", "#B8794A": "#9A6248", "#8E5632": "#6E4234",
    "#FFE066": "#8FF0FF",
}


def evening(name, comment):
    with open(os.path.join(SPRITES, name.replace("world1_dusk", "world1") + ".svg")) as f:
        text = f.read()
    text = re.sub(r"#[0-9A-Fa-f]{6}", lambda m: EVENING.get(m.group(0).upper(), m.group(0)), text)
    text = re.sub(r"<!--.*?-->", f"<!-- {comment} -->", text, count=1, flags=re.S)
    write(name, text)


def ground():
    evening("ground_world1_dusk_top", "World 1 at dusk, surface block: world 1's block in the evening colours, the "
                                      "grass catching the sunset. The walkable surface is y=4. Tiles horizontally; "
                                      "put ground_world1_dusk_fill under it.")
    evening("ground_world1_dusk_fill", "World 1 at dusk, soil; tiles both ways.")
    evening("platform_world1_dusk", "World 1 at dusk, floating platform, 4 x 1 world units: world 1's platform in "
                                    "the evening colours, a teal flower in place of the yellow one. Pivot at the centre; the walkable "
                                    "surface is the grass line at y=6.")


# ---- props and set pieces (world art: 64 units = 1 world unit; pivot at the bottom centre) ---------

def lamp():
    defs = "\n".join([
        rad("halo", [(0, "#FFF3C0", 0.9), (0.3, "#FFD36B", 0.45), (1, "#FFB04F", 0)]),
        lin("post", [(0, "#6A7896"), (1, "#4A5670")], x1=0, y1=0, x2=1, y2=0),
        lin("glass", [(0, "#FFF8D0"), (1, "#FFC95A")]),
    ])
    body = """  <circle cx="48" cy="48" r="46" fill="url(#halo)"/>
  <path d="M48,250 L48,80" stroke="#2B1B3D" stroke-width="13" stroke-linecap="round"/>
  <path d="M48,250 L48,80" stroke="url(#post)" stroke-width="6" stroke-linecap="round"/>
  <path d="M30,252 Q48,236 66,252 Z" fill="#4A5670" stroke="#2B1B3D" stroke-width="5" stroke-linejoin="round"/>
  <path d="M48,150 C58,146 64,136 62,126" stroke="#2B1B3D" stroke-width="4" stroke-linecap="round" fill="none"/>
  <path d="M56,142 Q66,150 72,142 Q66,134 56,142 Z" fill="#5CC466" stroke="#2B1B3D" stroke-width="3" stroke-linejoin="round"/>
  <path d="M34,78 L62,78 L58,70 L38,70 Z" fill="#4A5670" stroke="#2B1B3D" stroke-width="4" stroke-linejoin="round"/>
  <path d="M32,36 L64,36 L60,72 L36,72 Z" fill="url(#glass)" stroke="#2B1B3D" stroke-width="5" stroke-linejoin="round"/>
  <path d="M48,38 L48,70" stroke="#2B1B3D" stroke-width="3"/>
  <path d="M26,38 L48,20 L70,38 Z" fill="#FF8C42" stroke="#2B1B3D" stroke-width="5" stroke-linejoin="round"/>
  <circle cx="48" cy="16" r="5" fill="#FF8C42" stroke="#2B1B3D" stroke-width="4"/>
  <path d="M38,44 L38,60" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" stroke-opacity="0.8"/>"""
    write("prop_dusk_lamp", svg(96, 256, "World 1 at dusk: a lit lamp post with a vine, 1.5 x 4 world units. "
                                         "Pivot at the bottom centre.", defs, body))


def fence():
    defs = lin("wood", [(0, "#E0A476"), (1, "#A86B4C")])
    posts = []
    for x in (24, 96, 168, 232):
        posts.append(f'  <path d="M{x - 9},92 L{x - 9},30 L{x},20 L{x + 9},30 L{x + 9},92 Z" fill="url(#wood)" '
                     f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
        posts.append(f'  <path d="M{x - 4},34 L{x - 4},54" stroke="#FFE1C0" stroke-width="2.5" '
                     f'stroke-linecap="round" stroke-opacity="0.8"/>')
    rails = [f'  <rect x="10" y="{y}" width="236" height="12" rx="4" fill="url(#wood)" stroke="{INK}" '
             f'stroke-width="4.5"/>' for y in (40, 66)]
    vine = ('  <path d="M20,88 C50,70 70,78 90,60 C110,44 140,60 160,50" stroke="#2C7C48" stroke-width="4" '
            'fill="none" stroke-linecap="round"/>')
    leaves = "".join(f'<path d="M{x},{y} q8,-8 14,0 q-8,8 -14,0 Z" fill="#5CC466" stroke="{INK}" stroke-width="2.5"/>'
                     for x, y in [(40, 76), (76, 68), (104, 52), (142, 54)])
    buds = "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="#FF9EC0" stroke="{INK}" stroke-width="2.5"/>'
                   f'<circle cx="{x - 1.5}" cy="{y - 1.5}" r="1.5" fill="#FFFFFF"/>'
                   for x, y in [(62, 72), (124, 50)])
    body = "\n".join(rails[:1] + posts + rails[1:] + [vine, "  " + leaves, "  " + buds])
    write("prop_dusk_fence", svg(256, 96, "World 1 at dusk: a wooden fence with a flowering vine, 4 x 1.5 world "
                                          "units. Pivot at the bottom centre.", defs, body))


def cottage():
    defs = "\n".join([
        lin("wall", [(0, "#FFE3C4"), (1, "#E8B38E")], x1=0, y1=0, x2=1, y2=1),
        lin("roof", [(0, "#D0628A"), (1, "#8E3A66")]),
        rad("window", [(0, "#FFF6C8"), (0.6, "#FFD36B"), (1, "#FFAE4A")]),
        rad("windowGlow", [(0, "#FFE08A", 0.6), (1, "#FFB04F", 0)]),
        rad("smoke", [(0, "#E8DDF5", 0.85), (1, "#C9B6E8", 0)]),
    ])
    body = f"""  <circle cx="262" cy="38" r="20" fill="url(#smoke)"/>
  <circle cx="280" cy="18" r="14" fill="url(#smoke)"/>
  <rect x="226" y="52" width="30" height="70" rx="4" fill="#B86B4C" stroke="{INK}" stroke-width="5"/>
  <rect x="222" y="46" width="38" height="12" rx="4" fill="#8E4A36" stroke="{INK}" stroke-width="4.5"/>
  <path d="M56,286 L56,150 L264,150 L264,286 Z" fill="url(#wall)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M34,160 C60,96 110,66 160,64 C210,66 260,96 286,160 C270,172 50,172 34,160 Z" fill="url(#roof)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M70,130 C90,100 118,84 146,80" stroke="#FFB3CC" stroke-width="5" stroke-linecap="round" fill="none" stroke-opacity="0.7"/>
  <circle cx="104" cy="214" r="46" fill="url(#windowGlow)"/>
  <circle cx="222" cy="214" r="46" fill="url(#windowGlow)"/>
  <rect x="80" y="190" width="48" height="48" rx="10" fill="url(#window)" stroke="{INK}" stroke-width="5"/>
  <path d="M104,192 L104,236 M82,214 L126,214" stroke="{INK}" stroke-width="4"/>
  <rect x="198" y="190" width="48" height="48" rx="10" fill="url(#window)" stroke="{INK}" stroke-width="5"/>
  <path d="M222,192 L222,236 M200,214 L244,214" stroke="{INK}" stroke-width="4"/>
  <path d="M140,286 L140,214 C140,190 180,190 180,214 L180,286 Z" fill="#2BC4B8" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <circle cx="172" cy="250" r="4" fill="#FFD93D" stroke="{INK}" stroke-width="2.5"/>
  <path d="M148,222 C148,210 156,204 162,203" stroke="#9FF2EA" stroke-width="3" stroke-linecap="round" fill="none"/>
  <path d="M70,282 C80,266 96,266 104,282 Z M214,282 C224,266 240,266 250,282 Z" fill="#3FA257" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
  <circle cx="86" cy="270" r="4" fill="#FF9EC0" stroke="{INK}" stroke-width="2"/>
  <circle cx="234" cy="270" r="4" fill="#FFE066" stroke="{INK}" stroke-width="2"/>"""
    write("prop_dusk_cottage", svg(320, 288, "World 1 at dusk: a round-roofed cottage with lit windows and a smoking "
                                             "chimney, 5 x 4.5 world units. Pivot at the bottom centre.", defs, body))


def windmill():
    defs = "\n".join([
        lin("tower", [(0, "#FFE3C4"), (1, "#D9A37E")], x1=0, y1=0, x2=1, y2=0.3),
        lin("cap", [(0, "#A679D0"), (1, "#6A4A9C")]),
        lin("sail", [(0, "#FFF1E0"), (1, "#F2C9A8")]),
        rad("window", [(0, "#FFF6C8"), (0.6, "#FFD36B"), (1, "#FFAE4A")]),
    ])
    sails = []
    for a in (20, 110, 200, 290):
        sails.append(f'  <g transform="rotate({a} 160 150)">'
                     f'<path d="M160,150 L160,18" stroke="{INK}" stroke-width="11" stroke-linecap="round"/>'
                     f'<path d="M160,150 L160,18" stroke="#A86B4C" stroke-width="5" stroke-linecap="round"/>'
                     f'<path d="M166,136 L200,128 L200,26 L166,22 Z" fill="url(#sail)" stroke="{INK}" '
                     f'stroke-width="4.5" stroke-linejoin="round"/>'
                     f'<path d="M166,104 L200,100 M166,72 L200,70 M166,44 L200,44 M183,26 L183,132" '
                     f'stroke="#C9906A" stroke-width="2.5"/></g>')
    body = "\n".join([
        f'  <path d="M104,508 L124,170 L196,170 L216,508 Z" fill="url(#tower)" stroke="{INK}" stroke-width="5" '
        f'stroke-linejoin="round"/>',
        f'  <path d="M132,200 L120,440" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" stroke-opacity="0.55"/>',
        f'  <path d="M108,420 L212,420 M112,330 L208,330 M118,250 L202,250" stroke="#C9906A" stroke-width="3"/>',
        f'  <path d="M140,508 L140,462 C140,440 180,440 180,462 L180,508 Z" fill="#2BC4B8" stroke="{INK}" '
        f'stroke-width="5" stroke-linejoin="round"/>',
        f'  <rect x="146" y="284" width="28" height="34" rx="12" fill="url(#window)" stroke="{INK}" stroke-width="4.5"/>',
        f'  <path d="M110,176 C112,120 208,120 210,176 Z" fill="url(#cap)" stroke="{INK}" stroke-width="5" '
        f'stroke-linejoin="round"/>',
        f'  <path d="M128,150 C136,136 150,130 162,129" stroke="#D8C0F0" stroke-width="4" stroke-linecap="round" '
        f'fill="none" stroke-opacity="0.8"/>',
        *sails,
        f'  <circle cx="160" cy="150" r="13" fill="#FF8C42" stroke="{INK}" stroke-width="5"/>',
        f'  <circle cx="156" cy="146" r="3.5" fill="#FFFFFF" fill-opacity="0.7"/>',
    ])
    write("prop_dusk_windmill", svg(320, 512, "World 1 at dusk: a windmill with a violet cap, four cloth sails and a "
                                              "lit window, 5 x 8 world units. Pivot at the bottom centre.", defs, body))


def big_tree():
    defs = "\n".join([
        rad("crown", [(0, "#86D46E"), (0.55, "#3F9C55"), (1, "#2A7446")], cx=0.32, cy=0.28, r=0.85),
        lin("bark", [(0, "#9A6248"), (1, "#6E4234")], x1=0, y1=0, x2=1, y2=0),
        rad("firefly", [(0, "#FAFFC8"), (0.35, "#E2FF7A", 0.7), (1, "#C8F060", 0)]),
    ])
    blobs = [(110, 150, 70), (200, 120, 78), (250, 190, 58), (70, 210, 52), (160, 200, 72)]
    crown = "".join(f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in blobs)
    body = "\n".join([
        f'  <path d="M130,380 C140,330 138,280 126,230 L190,230 C178,280 176,330 190,380 Z" fill="url(#bark)" '
        f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>',
        f'  <path d="M150,250 C146,290 146,330 150,360" stroke="#C98F6E" stroke-width="3.5" stroke-linecap="round" '
        f'fill="none"/>',
        # the outline of the whole crown, then the crown over it
        f'  <g fill="{INK}" stroke="{INK}" stroke-width="10">{crown}</g>',
        f'  <g fill="url(#crown)">{crown}</g>',
        f'  <path d="M66,140 C76,106 104,88 132,88" stroke="#FFD7A0" stroke-width="6" stroke-linecap="round" '
        f'fill="none" stroke-opacity="0.75"/>',
        f'  <path d="M150,96 C166,72 196,62 222,66" stroke="#FFD7A0" stroke-width="5" stroke-linecap="round" '
        f'fill="none" stroke-opacity="0.6"/>',
        # a swing on the lowest branch
        f'  <path d="M204,232 L214,242 L262,242" stroke="{INK}" stroke-width="12" stroke-linecap="round" fill="none"/>',
        f'  <path d="M204,232 L214,242 L262,242" stroke="#8A5540" stroke-width="6" stroke-linecap="round" fill="none"/>',
        f'  <path d="M226,244 L222,330 M254,244 L258,330" stroke="{INK}" stroke-width="3"/>',
        f'  <rect x="212" y="326" width="56" height="10" rx="4" fill="#FF8C42" stroke="{INK}" stroke-width="4"/>',
        *[f'  <circle cx="{x}" cy="{y}" r="11" fill="url(#firefly)"/><circle cx="{x}" cy="{y}" r="2.4" fill="#FAFFD8"/>'
          for x, y in [(60, 280), (292, 150), (270, 290), (96, 330)]],
    ])
    write("prop_dusk_tree", svg(320, 384, "World 1 at dusk: a big old tree rim-lit by the sunset, a swing on its "
                                          "branch and fireflies, 5 x 6 world units. Pivot at the bottom centre.",
                                defs, body))


def main():
    sky()
    far()
    near()
    ground()
    lamp()
    fence()
    cottage()
    windmill()
    big_tree()
    print("wrote " + ", ".join(WRITTEN))


if __name__ == "__main__":
    main()
