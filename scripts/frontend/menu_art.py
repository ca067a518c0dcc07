#!/usr/bin/env python3
"""Writes the front end's SVG art into assets/sprites: the title logo, the galaxy backdrop, the
planets of worlds 2 to 4 and their glow, and the menu and results-panel interface pieces.

Everything is drawn in the game's flat style (docs/art.md): Ink outlines, one soft gradient lit
from the upper left, one highlight, round caps and joins. Screen art: 1 unit = 1 logical pixel.
Run it again after changing a drawing; the files it writes are listed at the end.

    python3 scripts/frontend/menu_art.py
"""
import math
import os
import random
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from content_writer import source, write as write_file  # noqa: E402

SPRITES = source("assets/sprites")

INK = "#2B1B3D"
WRITTEN = []


def svg(w, h, comment, defs, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}">\n'
            f'  <!-- {comment} -->\n'
            f'  <defs>\n{defs}\n  </defs>\n{body}\n</svg>\n')


def write(name, text):
    write_file(f"assets/sprites/{name}.svg", text, quiet=True)
    WRITTEN.append(name)


def stops_xml(stops):
    out = []
    for st in stops:
        o, c = st[0], st[1]
        a = f' stop-opacity="{st[2]}"' if len(st) > 2 else ""
        out.append(f'<stop offset="{o}" stop-color="{c}"{a}/>')
    return "".join(out)


def lin(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = stops_xml(stops)
    return f'    <linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def rad(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = stops_xml(stops)
    return f'    <radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>'


def rad_area(gid, stops, cx, cy, rx, ry, turn=0.0):
    """A radial gradient over an ellipse of the drawing, turned by `turn` degrees. (librsvg draws an
    object-box gradient on a turned shape with a hard rim, so turned glows use user space.)"""
    s = stops_xml(stops)
    return (f'    <radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="1" '
            f'gradientTransform="translate({cx} {cy}) rotate({turn}) scale({rx} {ry})">{s}</radialGradient>')


def f1(v):
    return f"{v:.1f}".rstrip("0").rstrip(".") if abs(v - round(v)) > 1e-6 else str(int(round(v)))


def star_path(cx, cy, R, r, soft=0.16, points=5, turn=-90.0):
    """A star with softened tips: each tip is a quadratic curve through the point."""
    pts = []
    for i in range(points * 2):
        a = math.radians(turn + i * 180.0 / points)
        rr = R if i % 2 == 0 else r
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d = []
    n = len(pts)
    for i in range(0, n, 2):
        tip, prev, nxt = pts[i], pts[i - 1], pts[(i + 1) % n]
        a = (tip[0] + (prev[0] - tip[0]) * soft, tip[1] + (prev[1] - tip[1]) * soft)
        b = (tip[0] + (nxt[0] - tip[0]) * soft, tip[1] + (nxt[1] - tip[1]) * soft)
        d.append(("M" if i == 0 else "L") + f"{a[0]:.2f},{a[1]:.2f} Q{tip[0]:.2f},{tip[1]:.2f} {b[0]:.2f},{b[1]:.2f}")
        d.append(f"L{nxt[0]:.2f},{nxt[1]:.2f}")
    return " ".join(d) + " Z"


def sparkle_path(cx, cy, R, r):
    """A four-point sparkle with concave sides."""
    return (f"M{cx},{cy - R} Q{cx + r},{cy - r} {cx + R},{cy} Q{cx + r},{cy + r} {cx},{cy + R} "
            f"Q{cx - r},{cy + r} {cx - R},{cy} Q{cx - r},{cy - r} {cx},{cy - R} Z")


# ---- shared button pieces ----------------------------------------------------------------------

ORANGE = [(0, "#FFB36B"), (0.55, "#FF8C42"), (1, "#F06A28")]
ORANGE_LIP = "#B5481A"
TEAL = [(0, "#7FE6F0"), (0.55, "#3DC1D3"), (1, "#2AA2B8")]
TEAL_LIP = "#1E7F8C"
GREEN = [(0, "#A6F07A"), (0.55, "#5FD04E"), (1, "#3BAE45")]
GREEN_LIP = "#1F7A35"
RED = [(0, "#FF9A7A"), (0.55, "#FF5A36"), (1, "#E03A1E")]
RED_LIP = "#9E2A12"
BLUE = [(0, "#8FB4FF"), (0.55, "#5C8DF0"), (1, "#3F6FE0")]
BLUE_LIP = "#24479E"
GOLD = [(0, "#FFF09A"), (0.5, "#FFD93D"), (1, "#F5A300")]
GOLD_LIP = "#B07400"
GLOSS = lin("gloss", [(0, "#FFFFFF", 0.75), (1, "#FFFFFF", 0.08)])


def round_button(size, face, lip, icon, comment):
    """A round button like ui_pause: a face with a lip below, an icon on the face."""
    s = size
    c = s / 2
    r = s * 0.42
    defs = "\n".join([lin("face", face), GLOSS])
    g0, g1 = c - r * 0.68, c - r * 0.55
    body = f"""  <circle cx="{f1(c)}" cy="{f1(c + s * 0.04)}" r="{f1(r)}" fill="{lip}" stroke="{INK}" stroke-width="5"/>
  <circle cx="{f1(c)}" cy="{f1(c - s * 0.03)}" r="{f1(r)}" fill="url(#face)" stroke="{INK}" stroke-width="5"/>
  <path d="M{f1(g0)},{f1(c - r * 0.35)} C{f1(g0 + r * 0.1)},{f1(c - r * 0.95)} {f1(c + r * 0.2)},{f1(c - r * 1.05)} {f1(c + r * 0.62)},{f1(c - r * 0.72)} C{f1(c + r * 0.2)},{f1(c - r * 0.8)} {f1(g1)},{f1(c - r * 0.7)} {f1(g0)},{f1(c - r * 0.35)} Z" fill="url(#gloss)"/>
{icon}
  <circle cx="{f1(c + r * 0.62)}" cy="{f1(c + r * 0.42)}" r="3" fill="#FFFFFF" fill-opacity="0.5"/>"""
    return svg(s, s, comment, defs, body)


def pill_button(w, h, face, lip, extra, comment, gid="face"):
    """A wide button like ui_button: the face in the top h-14 px, a 10 px lip below."""
    fh = h - 18
    rx = min(38, fh / 2)
    defs = "\n".join([lin(gid, face), GLOSS])
    body = f"""  <rect x="4" y="12" width="{w - 8}" height="{h - 16}" rx="{f1(rx)}" fill="{lip}" stroke="{INK}" stroke-width="5"/>
  <rect x="4" y="4" width="{w - 8}" height="{fh}" rx="{f1(rx)}" fill="url(#{gid})" stroke="{INK}" stroke-width="5"/>
  <path d="M{f1(rx + 2)},14 L{f1(w - rx - 2)},14 C{f1(w - 20)},14 {f1(w - 14)},20 {f1(w - 16)},28 C{f1(w - 18)},34 {f1(w - 26)},36 {f1(w - 34)},36 L34,36 C26,36 20,34 18,28 C16,20 22,14 {f1(rx + 2)},14 Z" fill="url(#gloss)"/>
  <circle cx="{w - 30}" cy="{f1(fh - 22)}" r="3.5" fill="#FFFFFF" fill-opacity="0.5"/>
{extra}"""
    return svg(w, h, comment, defs, body)


def panel_rect(x, y, w, h, rx, gid="panel", opacity=0.92):
    return f"""  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="url(#{gid})" fill-opacity="{opacity}"/>
  <rect x="{x + 10}" y="{y + 10}" width="{w - 20}" height="{h - 20}" rx="{rx - 9}" fill="none" stroke="#5A63A8" stroke-width="5" stroke-opacity="0.55"/>
  <path d="M{x + 40},{y + 20} L{x + w - 40},{y + 20}" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" stroke-opacity="0.16"/>
  <path d="M{x + 40},{y + h - 18} L{x + w - 40},{y + h - 18}" stroke="#141833" stroke-width="4" stroke-linecap="round" stroke-opacity="0.45"/>
  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="none" stroke="{INK}" stroke-width="5"/>"""


PANEL = lin("panel", [(0, "#343A70"), (0.5, "#2A2F5B"), (1, "#242852")], 0.2, 0, 0.8, 1)


# ---- the title logo -----------------------------------------------------------------------------

def nuko_flying():
    """Nuko's flying frame, its gradient ids made unique so that it can sit inside the logo."""
    with open(os.path.join(SPRITES, "nuko_fly_1.svg")) as f:
        text = f.read()
    inner = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    inner = re.sub(r"<!--.*?-->", "", inner, flags=re.S)
    inner = re.sub(r'id="([^"]+)"', r'id="nk_\1"', inner)
    inner = re.sub(r"url\(#([^)]+)\)", r"url(#nk_\1)", inner)
    return inner.strip()


def logo():
    # Letter skeletons in a 130 x 200 box; drawn as fat round strokes: an Ink pass, a lip pass
    # lower down, the face pass, then a highlight.
    letters = [
        ("M0,200 L0,4 L120,196 L120,0", "M-4,40 L-4,12", (44, 112), -7),
        ("M0,0 L0,126 C0,212 120,212 120,126 L120,0", "M-4,34 L-4,10", (236, 90), 5),
        ("M0,0 L0,200 M116,2 L16,110 M48,80 L120,198", "M-4,34 L-4,10", (428, 110), -4),
        ("M60,0 C-20,0 -20,200 60,200 C140,200 140,0 60,0 Z", "M12,58 C18,32 34,16 50,12", (616, 92), 6),
    ]
    sw = 48
    groups_ink, groups_lip, groups_face, groups_hi = [], [], [], []
    for d, hi, (x, y), rot in letters:
        t = f'translate({x},{y}) rotate({rot} 60 100)'
        groups_lip.append(f'<g transform="{t} translate(0,14)"><path d="{d}" stroke="{INK}" stroke-width="{sw + 12}"/>'
                          f'<path d="{d}" stroke="#B5481A" stroke-width="{sw}"/></g>')
        groups_ink.append(f'<g transform="{t}"><path d="{d}" stroke="{INK}" stroke-width="{sw + 12}"/></g>')
        groups_face.append(f'<g transform="{t}"><path d="{d}" stroke="url(#letter)" stroke-width="{sw}"/></g>')
        groups_hi.append(f'<g transform="{t}"><path d="{hi}" stroke="#FFFFFF" stroke-width="10" stroke-opacity="0.75"/></g>')
    defs = "\n".join([
        lin("letter", [(0, "#FFE9A0"), (0.35, "#FFC247"), (0.7, "#FF8C42"), (1, "#F06A28")], 0, 0, 0, 1),
        rad("trailGlow", [(0, "#FFF3A0", 0.7), (1, "#FFF3A0", 0)]),
        lin("trail", [(0, "#FFD93D", 0), (0.6, "#FFD93D", 0.55), (1, "#FFF7B8", 0.9)], 0, 0, 1, 0),
        lin("stardust", GOLD),
    ])
    sparkles = []
    for cx, cy, R in ((34, 50, 20), (740, 40, 16), (470, 356, 12), (190, 362, 10), (960, 330, 12)):
        sparkles.append(f'  <circle cx="{cx}" cy="{cy}" r="{R * 1.6}" fill="url(#trailGlow)"/>'
                        f'<path d="{sparkle_path(cx, cy, R, R * 0.22)}" fill="#FFF7B8" stroke="#8A4B00" stroke-width="2.5" stroke-linejoin="round"/>')
    body = f"""  <!-- the jet trail swooping in behind the letters -->
  <path d="M30,318 C260,372 640,374 800,262" stroke="url(#trail)" stroke-width="30" stroke-linecap="round" fill="none"/>
  <path d="M60,326 C280,364 640,364 800,262" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" fill="none" stroke-opacity="0.6"/>
  <g fill="none" stroke-linecap="round" stroke-linejoin="round">
    {"".join(groups_lip)}
    {"".join(groups_ink)}
    {"".join(groups_face)}
    {"".join(groups_hi)}
  </g>
  <!-- a star-shaped dot over the U and a stardust gem in the O -->
  <path d="{star_path(308, 62, 30, 14)}" fill="url(#stardust)" stroke="#8A4B00" stroke-width="4" stroke-linejoin="round"/>
  <path d="M297,56 L302,46" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>
{chr(10).join(sparkles)}
  <!-- Nuko on his jet pack, off the end of the title -->
  <g transform="translate(760,54) rotate(-8 124 124) scale(1.55)">
    {nuko_flying()}
  </g>"""
    write("menu_logo", svg(1024, 380, "Title art: the name in chunky round letters with a lip, Nuko flying off the end on his jet pack, a stardust trail. Screen art, 1024 x 380.", defs, body))


# ---- the galaxy backdrop ------------------------------------------------------------------------

def galaxy():
    rng = random.Random(1207)
    nebulae = [(230, 170, 340, 220, "#7B3FA0", 0.55), (1010, 140, 300, 200, "#C04FA0", 0.4),
               (700, 540, 460, 240, "#3A4FB0", 0.6), (130, 610, 260, 160, "#35B8C8", 0.3),
               (1180, 590, 260, 200, "#7B3FA0", 0.45), (560, 250, 260, 150, "#35B8C8", 0.18)]
    defs = [lin("space", [(0, "#0F0F2E"), (0.55, "#1D1A4A"), (1, "#2E1F5E")]),
            rad_area("band", [(0, "#B7A6FF", 0.36), (0.3, "#A898F0", 0.24), (0.6, "#8C7BE0", 0.1), (1, "#8C7BE0", 0)],
                     640, 380, 820, 170, -16),
            rad_area("bandCore", [(0, "#FFE6F5", 0.3), (0.5, "#FFE6F5", 0.12), (1, "#FFE6F5", 0)], 640, 380, 380, 70, -16),
            rad_area("core", [(0, "#FFFFFF", 0.95), (0.25, "#FFE9B0", 0.7), (1, "#FF9FD8", 0)], 1040, 230, 42, 19, -20),
            rad("twinkle", [(0, "#FFF6D0", 0.65), (1, "#FFF6D0", 0)]),
            lin("arm", [(0, "#FFC9EC", 0.0), (0.5, "#D9B8FF", 0.5), (1, "#FFFFFF", 0.0)], 0, 0, 1, 1)]
    cols = {}
    for (_, _, _, _, c, _) in nebulae:
        if c not in cols:
            cols[c] = f"neb{c[1:]}"
            defs.append(rad(cols[c], [(0, c), (1, c, 0)]))
    body = ['  <rect x="0" y="0" width="1280" height="720" fill="url(#space)"/>']
    for x, y, rx, ry, c, a in nebulae:
        body.append(f'  <ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="url(#{cols[c]})" opacity="{a}"/>')
    # The milky band across the sky, from lower left to upper right.
    body.append('  <rect x="0" y="0" width="1280" height="720" fill="url(#band)"/>'
                '<rect x="0" y="0" width="1280" height="720" fill="url(#bandCore)"/>')
    # A little spiral galaxy far away, upper right.
    gx, gy = 1040, 230
    arms = []
    for k in range(2):
        pts = []
        for i in range(40):
            t = i / 39
            a = k * math.pi + t * 3.4
            rr = 6 + t * 62
            pts.append((gx + rr * math.cos(a), gy + rr * math.sin(a) * 0.45))
        d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts)
        arms.append(f'<path d="{d}" stroke="#E7D4FF" stroke-width="11" stroke-opacity="0.3" fill="none" stroke-linecap="round"/>'
                    f'<path d="{d}" stroke="#FFFFFF" stroke-width="3" stroke-opacity="0.55" fill="none" stroke-linecap="round"/>')
    body.append(f'  <g transform="rotate(-20 {gx} {gy})">{"".join(arms)}'
                f'</g><rect x="{gx - 40}" y="{gy - 40}" width="80" height="80" fill="url(#core)"/>')
    # Dust of small stars, thicker along the band.
    dots = []
    for i in range(260):
        if i < 110:
            t = rng.uniform(-1, 1)
            x = 640 + t * 760 * math.cos(math.radians(-16)) + rng.gauss(0, 10)
            y = 380 + t * 760 * math.sin(math.radians(-16)) + rng.gauss(0, 55)
        else:
            x, y = rng.uniform(0, 1280), rng.uniform(0, 720)
        r = rng.choice([0.8, 1.0, 1.2, 1.2, 1.5, 1.8, 2.2])
        c = rng.choice(["#FFFFFF", "#FFFFFF", "#FFF6D0", "#CFE0FF", "#FFD9F0"])
        o = rng.uniform(0.45, 1.0)
        dots.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r}" fill="{c}" fill-opacity="{o:.2f}"/>')
    body.append("  " + "".join(dots))
    # A few bright twinkles.
    for x, y, R in ((90, 110, 10), (330, 60, 8), (470, 420, 7), (760, 90, 11), (880, 470, 8), (1200, 80, 9),
                    (1230, 400, 10), (60, 420, 7), (610, 660, 9), (980, 660, 7), (300, 560, 10), (1120, 330, 6)):
        body.append(f'  <circle cx="{x}" cy="{y}" r="{R * 2.4}" fill="url(#twinkle)"/>'
                    f'<path d="{sparkle_path(x, y, R, R * 0.18)}" fill="#FFFFFF"/>')
    write("menu_galaxy", svg(1280, 720, "The galaxy behind the menu screens: deep space, nebulae, a milky band and a far spiral. Opaque screen layer, 1280 x 720, not tiled.", "\n".join(defs), "\n".join(body)))


# ---- planets ---------------------------------------------------------------------------------------

def planet(name, comment, atmo, land, night, behind, surface, front=""):
    defs = "\n".join([
        rad("atmo", [(0.72, atmo, 0.55), (1, atmo, 0)]),
        rad("land", land, 0.36, 0.3, 0.8),
        rad("night", [(0.62, night, 0), (0.8, night, 0.4), (1, night, 0.7)], 0.36, 0.34, 0.62),
        '    <clipPath id="disc"><circle cx="128" cy="128" r="96"/></clipPath>',
    ] + surface[0])
    body = f"""  <circle cx="128" cy="128" r="126" fill="url(#atmo)"/>
{behind}
  <circle cx="128" cy="128" r="96" fill="url(#land)"/>
  <g clip-path="url(#disc)">
{surface[1]}
    <rect x="0" y="0" width="256" height="256" fill="url(#night)"/>
  </g>
  <circle cx="128" cy="128" r="96" fill="none" stroke="{INK}" stroke-width="6"/>
{front}
  <path d="M66,70 A76,76 0 0 1 112,44" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" fill="none" stroke-opacity="0.6"/>
  <circle cx="58" cy="88" r="4" fill="#FFFFFF" fill-opacity="0.6"/>"""
    write(name, svg(256, 256, comment, defs, body))


def limb(angle, dist=96):
    a = math.radians(angle - 90)
    return 128 + dist * math.cos(a), 128 + dist * math.sin(a)


def planet_desert():
    behind = []
    # Cacti and a pyramid standing on the rim (their feet hidden by the disc).
    cactus = "M0,8 L0,-30 M0,-8 C-12,-8 -14,-10 -14,-22 M0,-14 C11,-14 13,-17 13,-28"
    for ang, s in ((-50, 0.9), (36, 1.05), (62, 0.75)):
        x, y = limb(ang, 90)
        behind.append(f'  <g transform="translate({x:.1f},{y:.1f}) rotate({ang}) scale({s})">'
                      f'<path d="{cactus}" stroke="{INK}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
                      f'<path d="{cactus}" stroke="#6FBF5A" stroke-width="7" stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
                      f'<path d="M-2,-6 L-2,-26" stroke="#A6E88A" stroke-width="2" stroke-linecap="round"/></g>')
    x, y = limb(-14, 90)
    behind.append(f'  <g transform="translate({x:.1f},{y:.1f}) rotate(-14)"><path d="M-24,8 L0,-26 L24,8 Z" fill="url(#rock)" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>'
                  f'<path d="M0,-26 L6,8" stroke="#8A4B2A" stroke-width="2.5" stroke-opacity="0.6"/></g>')
    surface_defs = [lin("rock", [(0, "#E08A55"), (1, "#B86B3F")]), lin("dune", [(0, "#FFE7A8"), (1, "#E8B060")])]
    surface = """    <path d="M20,96 C60,80 90,104 130,92 C170,80 200,96 240,86 L240,118 C200,128 170,110 130,122 C90,134 60,112 20,126 Z" fill="url(#dune)" fill-opacity="0.85"/>
    <path d="M20,150 C60,136 100,160 140,148 C180,136 210,152 240,142 L240,170 C206,180 176,162 140,174 C100,186 60,164 20,176 Z" fill="#D99A4E" fill-opacity="0.55"/>
    <path d="M30,200 C70,188 110,210 150,198 C190,186 220,204 240,196 L240,240 L30,240 Z" fill="#C98A45" fill-opacity="0.55"/>
    <path d="M20,92 C60,78 90,100 130,88 C170,76 200,92 240,82" stroke="#FFF3CF" stroke-width="3" fill="none" stroke-opacity="0.7"/>
    <ellipse cx="92" cy="140" rx="18" ry="10" fill="#C98A45" stroke="#A8703A" stroke-width="3"/>
    <ellipse cx="90" cy="137" rx="12" ry="5" fill="#B57A3E"/>
    <ellipse cx="176" cy="118" rx="11" ry="6" fill="#C98A45" stroke="#A8703A" stroke-width="2.5"/>
    <path d="M128,182 L142,162 L152,170 L166,154 L186,184 Z" fill="url(#rock)" stroke="#2B1B3D" stroke-width="3" stroke-linejoin="round"/>
    <path d="M60,64 C90,50 130,58 156,48 C170,42 190,46 196,54" stroke="#FFF0D2" stroke-width="10" stroke-linecap="round" fill="none" stroke-opacity="0.45"/>
    <path d="M40,170 C80,160 120,172 170,160" stroke="#FFF0D2" stroke-width="8" stroke-linecap="round" fill="none" stroke-opacity="0.35"/>"""
    planet("planet_world2", "World 2: the desert planet, for the galaxy map. Pivot at the centre; the planet is 192 across.",
           "#FFD79A", [(0, "#FFE7A8"), (0.5, "#F2C46D"), (1, "#C98A45")], "#4A2440",
           "\n".join(behind), (surface_defs, surface))


def planet_robot():
    behind = []
    x, y = limb(-30, 92)
    behind.append(f'  <g transform="translate({x:.1f},{y:.1f}) rotate(-30)">'
                  f'<path d="M0,6 L0,-34" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
                  f'<path d="M0,6 L0,-34" stroke="#C9D4E6" stroke-width="4" stroke-linecap="round"/>'
                  f'<path d="M-10,-8 L0,-22 L10,-8" stroke="{INK}" stroke-width="3" fill="none" stroke-linejoin="round"/>'
                  f'<circle cx="0" cy="-38" r="7" fill="#35E0C1" stroke="{INK}" stroke-width="3"/>'
                  f'<circle cx="-2" cy="-40" r="2" fill="#FFFFFF"/></g>')
    x, y = limb(40, 92)
    behind.append(f'  <g transform="translate({x:.1f},{y:.1f}) rotate(40)">'
                  f'<path d="M0,4 L0,-14" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>'
                  f'<path d="M0,4 L0,-14" stroke="#A9B6CC" stroke-width="4" stroke-linecap="round"/>'
                  f'<path d="M-20,-16 Q0,-2 20,-16 Q0,-36 -20,-16 Z" fill="url(#metalLight)" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>'
                  f'<path d="M0,-16 L8,-30" stroke="{INK}" stroke-width="2.5"/><circle cx="8" cy="-31" r="3" fill="#FF5A36" stroke="{INK}" stroke-width="2"/></g>')
    surface_defs = [lin("metalLight", [(0, "#E3EAF5"), (1, "#9AA6C4")]), rad("neon", [(0, "#B8FFF0", 0.9), (1, "#35E0C1", 0)])]
    seams = []
    for yy in (70, 104, 140, 176, 208):
        seams.append(f'<path d="M20,{yy} Q128,{yy + 14} 236,{yy}" stroke="#4A5670" stroke-width="3" fill="none" stroke-opacity="0.7"/>'
                     f'<path d="M20,{yy + 3} Q128,{yy + 17} 236,{yy + 3}" stroke="#E3EAF5" stroke-width="2" fill="none" stroke-opacity="0.5"/>')
    for xx in (70, 112, 152, 194):
        seams.append(f'<path d="M{xx},20 Q{xx - (xx - 128) * 0.3:.0f},128 {xx},236" stroke="#4A5670" stroke-width="3" fill="none" stroke-opacity="0.6"/>')
    rivets = []
    for xx, yy in ((80, 80), (122, 84), (162, 82), (96, 118), (140, 120), (180, 116), (76, 152), (118, 156), (160, 156)):
        rivets.append(f'<circle cx="{xx}" cy="{yy}" r="2.6" fill="#C9D4E6" stroke="#4A5670" stroke-width="1.5"/>')
    surface = f"""    {"".join(seams)}
    {"".join(rivets)}
    <rect x="100" y="126" width="56" height="18" rx="6" fill="#1E2B3D" stroke="{INK}" stroke-width="3"/>
    <rect x="106" y="131" width="10" height="8" rx="2" fill="#35E0C1"/><rect x="123" y="131" width="10" height="8" rx="2" fill="#35E0C1"/><rect x="140" y="131" width="10" height="8" rx="2" fill="#35E0C1" fill-opacity="0.45"/>
    <circle cx="128" cy="135" r="30" fill="url(#neon)" opacity="0.35"/>
    <path d="M40,186 L220,186" stroke="#FFC93C" stroke-width="12"/>
    <path d="M52,180 L46,192 M72,180 L66,192 M92,180 L86,192 M112,180 L106,192 M132,180 L126,192 M152,180 L146,192 M172,180 L166,192 M192,180 L186,192 M212,180 L206,192" stroke="{INK}" stroke-width="5"/>
    <circle cx="80" cy="104" r="9" fill="#1E2B3D" stroke="{INK}" stroke-width="2.5"/><circle cx="80" cy="104" r="4" fill="#35E0C1"/>
    <path d="M170,60 L196,60 L196,74" stroke="#35E0C1" stroke-width="4" fill="none" stroke-linecap="round" stroke-linejoin="round"/>
    <circle cx="196" cy="76" r="4" fill="#35E0C1"/>"""
    planet("planet_world3", "World 3: the robot planet of riveted plates, neon lights, an antenna and a dish. Pivot at the centre; the planet is 192 across.",
           "#9FE8FF", [(0, "#E3EAF5"), (0.5, "#A9B6CC"), (1, "#5E6A86")], "#14203A",
           "\n".join(behind), (surface_defs, surface))


def planet_final():
    crystals = []
    for ang, s in ((-40, 1.0), (-18, 0.7), (30, 0.85), (56, 1.1), (160, 0.8)):
        x, y = limb(ang, 90)
        crystals.append(f'  <g transform="translate({x:.1f},{y:.1f}) rotate({ang}) scale({s})">'
                        f'<path d="M-9,8 L-10,-14 L-4,-30 L3,-14 L2,8 Z" fill="url(#crystal)" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>'
                        f'<path d="M2,8 L6,-8 L12,-18 L14,-4 L10,8 Z" fill="url(#crystal)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
                        f'<path d="M-6,-12 L-3,-24" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round" stroke-opacity="0.8"/></g>')
    ring_back = (f'  <g transform="rotate(-18 128 128)"><path d="M8,128 A120,30 0 0 1 248,128" stroke="{INK}" stroke-width="15" fill="none"/>'
                 f'<path d="M8,128 A120,30 0 0 1 248,128" stroke="url(#ring)" stroke-width="8" fill="none"/></g>')
    ring_front = (f'  <g transform="rotate(-18 128 128)"><path d="M8,128 A120,30 0 0 0 248,128" stroke="{INK}" stroke-width="15" fill="none" stroke-linecap="round"/>'
                  f'<path d="M8,128 A120,30 0 0 0 248,128" stroke="url(#ring)" stroke-width="8" fill="none" stroke-linecap="round"/>'
                  f'<path d="M40,146 A120,30 0 0 0 120,158" stroke="#FFFFFF" stroke-width="3" fill="none" stroke-opacity="0.6" stroke-linecap="round"/></g>')
    surface_defs = [lin("crystal", [(0, "#C8FFF6"), (0.5, "#5EE6D0"), (1, "#2BA89A")]),
                    lin("ring", [(0, "#FF9FF0"), (0.5, "#7DF9FF"), (1, "#FF77E9")], 0, 0, 1, 0),
                    rad("crackGlow", [(0, "#FF77E9", 0.8), (1, "#FF77E9", 0)])]
    surface = f"""    <path d="M30,120 C60,100 90,126 120,108 C150,90 190,110 230,96 L230,140 C190,150 150,132 120,150 C90,168 60,142 30,160 Z" fill="#6E52B8" fill-opacity="0.6"/>
    <ellipse cx="100" cy="84" rx="16" ry="10" fill="#3A2A6B" stroke="#2A1E52" stroke-width="3"/>
    <ellipse cx="168" cy="176" rx="20" ry="11" fill="#3A2A6B" stroke="#2A1E52" stroke-width="3"/>
    <circle cx="120" cy="140" r="40" fill="url(#crackGlow)" opacity="0.4"/>
    <path d="M70,150 L96,138 L110,150 L134,130 L152,142 L180,126" stroke="#FF77E9" stroke-width="8" fill="none" stroke-linecap="round" stroke-linejoin="round" stroke-opacity="0.45"/>
    <path d="M70,150 L96,138 L110,150 L134,130 L152,142 L180,126" stroke="#FFD6F7" stroke-width="3" fill="none" stroke-linecap="round" stroke-linejoin="round"/>
    <path d="M110,150 L118,176 L108,196" stroke="#FFD6F7" stroke-width="2.5" fill="none" stroke-linecap="round" stroke-linejoin="round"/>
    <path d="M96,190 L104,176 L112,190 L104,202 Z" fill="url(#crystal)" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>
    <path d="M156,92 L162,80 L170,92 L162,102 Z" fill="url(#crystal)" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>"""
    planet("planet_world4", "World 4: the final planet, violet rock with glowing magenta cracks and teal crystals, in a ring. Pivot at the centre; the planet is 192 across.",
           "#FF77E9", [(0, "#9C7FE0"), (0.5, "#5A3F9A"), (1, "#2E2058")], "#120A2A",
           ring_back + "\n" + "\n".join(crystals), (surface_defs, surface), ring_front)


def planet_glow():
    defs = "\n".join([
        rad("halo", [(0, "#FFF7C8", 1), (0.52, "#FFE27A", 0.95), (0.62, "#FFC93C", 0.6), (1, "#FFB13B", 0)]),
        lin("ray", [(0, "#FFF3A0", 0.7), (1, "#FFF3A0", 0)], 0, 0, 0, 1),
    ])
    rays = []
    for i in range(12):
        a = i * 30
        rays.append(f'<path d="M154,160 L160,6 L166,160 Z" fill="url(#ray)" transform="rotate({a} 160 160)"/>')
    sparks = []
    for ang, d, R in ((20, 132, 9), (110, 138, 7), (200, 130, 8), (290, 136, 6)):
        x = 160 + d * math.cos(math.radians(ang))
        y = 160 + d * math.sin(math.radians(ang))
        sparks.append(f'<path d="{sparkle_path(round(x, 1), round(y, 1), R, R * 0.2)}" fill="#FFFFFF"/>')
    body = f"""  <g opacity="0.8">{"".join(rays)}</g>
  <circle cx="160" cy="160" r="150" fill="url(#halo)"/>
  {"".join(sparks)}"""
    write("menu_planet_glow", svg(320, 320, "The glow under the newest open planet: a warm halo with soft rays and sparkles, drawn behind a planet at about 1.3 times its size. No outline. Pivot at the centre.", defs, body))


# ---- small UI pieces -----------------------------------------------------------------------------

def padlock():
    defs = "\n".join([lin("gold", GOLD), lin("steel", [(0, "#E3EAF5"), (1, "#9AA6C4")], 0, 0, 1, 0)])
    body = f"""  <path d="M30,50 L30,34 A18,18 0 0 1 66,34 L66,50" stroke="{INK}" stroke-width="17" fill="none" stroke-linecap="round"/>
  <path d="M30,50 L30,34 A18,18 0 0 1 66,34 L66,50" stroke="url(#steel)" stroke-width="8" fill="none" stroke-linecap="round"/>
  <path d="M33,30 A15,15 0 0 1 42,19" stroke="#FFFFFF" stroke-width="3" fill="none" stroke-linecap="round" stroke-opacity="0.8"/>
  <rect x="16" y="44" width="64" height="46" rx="12" fill="#B07400" stroke="{INK}" stroke-width="5"/>
  <rect x="16" y="42" width="64" height="42" rx="12" fill="url(#gold)" stroke="{INK}" stroke-width="5"/>
  <path d="M26,52 L54,52" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" stroke-opacity="0.7"/>
  <circle cx="48" cy="61" r="7" fill="{INK}"/>
  <path d="M48,62 L48,74" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>"""
    write("ui_padlock", svg(96, 96, "Padlock on a locked level or planet: a gold body with a keyhole and a steel shackle. Screen art, 96 x 96.", defs, body))


def level_button(name, face, lip, comment, sparkles=False):
    defs = "\n".join([lin("face", face), GLOSS])
    extra = ""
    if sparkles:
        extra = "".join(f'<path d="{sparkle_path(x, y, R, R * 0.2)}" fill="#FFFFFF" fill-opacity="0.9"/>'
                        for x, y, R in ((30, 118, 9), (130, 32, 8), (138, 110, 6)))
    body = f"""  <rect x="6" y="16" width="148" height="140" rx="34" fill="{lip}" stroke="{INK}" stroke-width="5"/>
  <rect x="6" y="6" width="148" height="138" rx="34" fill="url(#face)" stroke="{INK}" stroke-width="5"/>
  <rect x="18" y="18" width="124" height="114" rx="24" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-opacity="0.3"/>
  <path d="M38,16 L122,16 C136,16 144,24 142,34 C141,40 136,42 128,42 L32,42 C24,42 19,40 18,34 C17,24 24,16 38,16 Z" fill="url(#gloss)"/>
  <circle cx="136" cy="124" r="4" fill="#FFFFFF" fill-opacity="0.5"/>
  {extra}"""
    write(name, svg(160, 160, comment, defs, body))


def star_icons():
    big = star_path(64, 68, 58, 26)
    inner = star_path(64, 70, 30, 14)
    small = star_path(24, 25.5, 20, 9.2)
    small_inner = star_path(24, 26.5, 10.5, 5)
    col = lin("value", GOLD)
    grey = lin("grey", [(0, "#8A8FC0"), (1, "#4A4F82")])
    write("ui_star_small", svg(48, 48, "Small coloured star for the level buttons (the stored class). Screen art, 48 x 48; same frame as ui_star_small_grey.", col,
                               f'  <path d="{small}" fill="url(#value)" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>\n'
                               f'  <path d="{small_inner}" fill="#FFF7B8" fill-opacity="0.6"/>\n'
                               f'  <path d="M20.3,17.6 L22.6,12.4" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round"/>'))
    write("ui_star_small_grey", svg(48, 48, "Small grey star: a star not won yet. Screen art, 48 x 48; same frame as ui_star_small.", grey,
                                    f'  <path d="{small}" fill="url(#grey)" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>\n'
                                    f'  <path d="{small_inner}" fill="#2E3466" fill-opacity="0.45"/>'))
    write("ui_star_big", svg(128, 128, "Large coloured star of the results panel, awarded one by one. Screen art, 128 x 128; same frame as ui_star_big_grey. Pivot at the centre.", col + "\n" + rad("glint", [(0, "#FFFFFF", 0.9), (1, "#FFFFFF", 0)]),
                             f'  <path d="{big}" fill="url(#value)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
                             f'  <path d="{inner}" fill="#FFF7B8" fill-opacity="0.55"/>\n'
                             f'  <path d="M64,70 L64,14 M64,70 L119,52 M64,70 L98,116 M64,70 L30,116 M64,70 L9,52" stroke="#F5A300" stroke-width="2.5" stroke-opacity="0.5"/>\n'
                             f'  <path d="M53.5,42 L58.5,29" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round"/>\n'
                             f'  <circle cx="40" cy="56" r="3.5" fill="#FFFFFF"/>'))
    write("ui_star_big_grey", svg(128, 128, "Large grey star place of the results panel; the coloured star lands on it. Screen art, 128 x 128. Pivot at the centre.", grey,
                                  f'  <path d="{big}" fill="url(#grey)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
                                  f'  <path d="{inner}" fill="#2E3466" fill-opacity="0.45"/>\n'
                                  f'  <path d="M53.5,42 L58.5,29" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-opacity="0.25"/>'))


def crown_icon():
    defs = lin("gold", [(0, "#FFF7B8"), (0.45, "#FFD93D"), (1, "#FFA912")])
    e = "#8A4B00"
    body = f"""  <path d="M18,66 L13,22 L33,40 L48,14 L63,40 L83,22 L78,66 Z" fill="url(#gold)" stroke="{e}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M18,56 L78,56" stroke="{e}" stroke-width="3" stroke-linecap="round"/>
  <circle cx="13" cy="20" r="5" fill="#FFF7B8" stroke="{e}" stroke-width="2.5"/>
  <circle cx="48" cy="12" r="5.5" fill="#FFF7B8" stroke="{e}" stroke-width="2.5"/>
  <circle cx="83" cy="20" r="5" fill="#FFF7B8" stroke="{e}" stroke-width="2.5"/>
  <circle cx="48" cy="46" r="6.5" fill="#FF4F6D" stroke="{e}" stroke-width="2.5"/>
  <circle cx="46" cy="44" r="2" fill="#FFFFFF"/>
  <circle cx="31" cy="48" r="3.5" fill="#35E0C1" stroke="{e}" stroke-width="1.5"/><circle cx="65" cy="48" r="3.5" fill="#35E0C1" stroke="{e}" stroke-width="1.5"/>
  <path d="M24,40 L21,28" stroke="#FFFFFF" stroke-width="3.5" stroke-linecap="round" stroke-opacity="0.8"/>"""
    write("ui_crown", svg(96, 80, "Crown icon: the level's crown has been won (level buttons, results panel). Gold, outlined one shade darker like stardust. Screen art, 96 x 80.", defs, body))


def gem_icons():
    outline = "M14,26 L24,12 L40,12 L50,26 L32,54 Z"
    facets = "M14,26 L50,26 M24,12 L28,26 L32,54 M40,12 L36,26 L32,54 M28,26 L32,12 L36,26"
    col = "\n".join([lin("gem", [(0, "#C8FFF6"), (0.5, "#5EE6D0"), (1, "#1FA5A0")]),
                     rad("gemGlow", [(0, "#B8FFF6", 0.7), (1, "#B8FFF6", 0)])])
    write("ui_gem", svg(64, 64, "The gem of a completed level (all three stars and the crown): a cut teal crystal with a glint. Screen art, 64 x 64; same frame as ui_gem_grey. Pivot at the centre.", col,
                        f'  <circle cx="32" cy="32" r="31" fill="url(#gemGlow)"/>\n'
                        f'  <path d="{outline}" fill="url(#gem)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
                        f'  <path d="M14,26 L24,12 L40,12 L50,26 Z" fill="#E4FFFB" fill-opacity="0.55"/>\n'
                        f'  <path d="{facets}" stroke="#1E8C86" stroke-width="2" fill="none" stroke-linejoin="round" stroke-opacity="0.7"/>\n'
                        f'  <path d="M20,24 L26,16" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round"/>\n'
                        f'  <path d="{sparkle_path(50, 12, 8, 1.6)}" fill="#FFFFFF"/>'))
    write("ui_gem_grey", svg(64, 64, "The gem's empty place: the same cut, grey and dim. Screen art, 64 x 64. Pivot at the centre.", lin("grey", [(0, "#8A8FC0"), (1, "#4A4F82")]),
                             f'  <path d="{outline}" fill="url(#grey)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
                             f'  <path d="{facets}" stroke="#2E3466" stroke-width="2" fill="none" stroke-linejoin="round" stroke-opacity="0.6"/>'))


def header_bar():
    defs = "\n".join([PANEL, lin("tab", [(0, "#3E4584"), (1, "#2A2F5B")])])
    body = f"""  <path d="M-10,-10 L1290,-10 L1290,74 L-10,74 Z" fill="url(#panel)" fill-opacity="0.95"/>
  <path d="M-10,74 L1290,74 L1290,82 L-10,82 Z" fill="#141833" fill-opacity="0.6"/>
  <path d="M-10,74 L1290,74" stroke="{INK}" stroke-width="5"/>
  <path d="M430,-10 L850,-10 L850,66 C850,82 838,92 822,92 L458,92 C442,92 430,82 430,66 Z" fill="url(#tab)" stroke="{INK}" stroke-width="5"/>
  <path d="M470,80 L810,80" stroke="#FF8C42" stroke-width="5" stroke-linecap="round"/>
  <path d="M460,14 L820,14" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" stroke-opacity="0.16"/>
  <path d="M20,62 L410,62 M870,62 L1260,62" stroke="#5A63A8" stroke-width="4" stroke-linecap="round" stroke-opacity="0.55"/>"""
    write("ui_header_bar", svg(1280, 96, "Header bar across the top of the menu screens, with a centre tab for the screen's name (drawn in Dosis). Screen art, 1280 x 96.", defs, body))


def icons_round():
    arrow = (f'  <path d="M58,30 L38,46 L58,62" stroke="{INK}" stroke-width="16" fill="none" stroke-linecap="round" stroke-linejoin="round"/>\n'
             f'  <path d="M58,30 L38,46 L58,62" stroke="#FFFFFF" stroke-width="7" fill="none" stroke-linecap="round" stroke-linejoin="round"/>')
    write("ui_back_button", round_button(96, TEAL, TEAL_LIP, arrow, "Back button of the menu's header bar: a teal round button with an arrow pointing left. Screen art, 96 x 96."))
    speaker = (f'  <path d="M24,38 L34,38 L48,26 L48,66 L34,54 L24,54 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    waves = (f'  <path d="M56,36 Q62,46 56,56 M63,29 Q74,46 63,63" stroke="{INK}" stroke-width="10" fill="none" stroke-linecap="round"/>\n'
             f'  <path d="M56,36 Q62,46 56,56 M63,29 Q74,46 63,63" stroke="#FFFFFF" stroke-width="4" fill="none" stroke-linecap="round"/>')
    cross = (f'  <path d="M56,37 L72,55 M72,37 L56,55" stroke="{INK}" stroke-width="12" fill="none" stroke-linecap="round"/>\n'
             f'  <path d="M56,37 L72,55 M72,37 L56,55" stroke="#FF4F6D" stroke-width="6" fill="none" stroke-linecap="round"/>')
    write("ui_sound_on", round_button(96, TEAL, TEAL_LIP, speaker + "\n" + waves, "Sound switch, sound on: a speaker sending waves. Screen art, 96 x 96; same frame as ui_sound_off."))
    write("ui_sound_off", round_button(96, TEAL, TEAL_LIP, speaker + "\n" + cross, "Sound switch, muted: the speaker with a red cross. Screen art, 96 x 96; same frame as ui_sound_on."))

    def tri(cx, cy, s, colour="#FFFFFF"):
        d = f"M{cx - s * 0.45},{cy - s * 0.6} L{cx + s * 0.62},{cy} L{cx - s * 0.45},{cy + s * 0.6} Z"
        return f'  <path d="{d}" fill="{colour}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    write("ui_resume_button", round_button(128, GREEN, GREEN_LIP, tri(66, 60, 40), "Resume button of the pause panel: green round button with a play triangle. Screen art, 128 x 128."))
    nxt = tri(58, 60, 34) + f'\n  <rect x="78" y="38" width="12" height="44" rx="5" fill="#FFFFFF" stroke="{INK}" stroke-width="5"/>'
    write("ui_end_next", round_button(128, ORANGE, ORANGE_LIP, nxt, "End button: next level (play-next icon). Orange round button, screen art, 128 x 128; the same frame as ui_end_replay and ui_end_menu."))
    replay = (f'  <path d="M84,48 A24,24 0 1 0 86,70" stroke="{INK}" stroke-width="17" fill="none" stroke-linecap="round"/>\n'
              f'  <path d="M84,48 A24,24 0 1 0 86,70" stroke="#FFFFFF" stroke-width="8" fill="none" stroke-linecap="round"/>\n'
              f'  <path d="M72,34 L92,32 L90,52 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="4.5" stroke-linejoin="round"/>')
    write("ui_end_replay", round_button(128, TEAL, TEAL_LIP, replay, "End button: play the level again (a round arrow). Teal round button, screen art, 128 x 128."))
    grid = "".join(f'<rect x="{x}" y="{y}" width="22" height="22" rx="6" fill="#FFFFFF" stroke="{INK}" stroke-width="4.5"/>'
                   for x, y in ((38, 34), (68, 34), (38, 62), (68, 62)))
    write("ui_end_menu", round_button(128, BLUE, BLUE_LIP, "  " + grid, "End button: back to the menu (the level list icon). Blue round button, screen art, 128 x 128."))


def wide_buttons():
    badge = (f'  <circle cx="72" cy="62" r="40" fill="#FFFFFF" stroke="{INK}" stroke-width="5"/>\n'
             f'  <path d="M60,40 L92,62 L60,84 Z" fill="url(#face)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
             f'  <path d="M50,46 A28,28 0 0 1 64,36" stroke="#D6DDEE" stroke-width="4" fill="none" stroke-linecap="round"/>')
    write("ui_play_button", pill_button(400, 140, ORANGE, ORANGE_LIP, badge, "Start button of the title screen: a big orange button with a play badge on the left; the label goes on the face right of it. Screen art, 400 x 140, face in the top 122 px."))
    spark = (f'  <path d="{sparkle_path(52, 44, 24, 5)}" fill="#FFFFFF" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
             f'  <path d="{sparkle_path(76, 26, 9, 2)}" fill="#FFFFFF" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    write("ui_newgame_button", pill_button(320, 96, TEAL, TEAL_LIP, spark, "New-game button: the teal secondary button with a fresh sparkle on the left; the label goes right of it. Screen art, 320 x 96 like ui_button."))
    write("ui_button_danger", pill_button(320, 96, RED, RED_LIP, "", "Red button for an action that cannot be undone (erase the progress). Same frame as ui_button, 320 x 96."))


def dialogs():
    defs = "\n".join([PANEL, lin("warn", [(0, "#FFE27A"), (1, "#FFB020")])])
    body = f"""{panel_rect(4, 40, 632, 316, 40, opacity=1)}
  <circle cx="320" cy="46" r="38" fill="#B07400" stroke="{INK}" stroke-width="5"/>
  <circle cx="320" cy="40" r="38" fill="url(#warn)" stroke="{INK}" stroke-width="5"/>
  <path d="M320,20 L320,44" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>
  <circle cx="320" cy="60" r="6" fill="{INK}"/>
  <path d="M296,22 A28,28 0 0 1 308,12" stroke="#FFFFFF" stroke-width="4" fill="none" stroke-linecap="round" stroke-opacity="0.8"/>"""
    write("ui_confirm_panel", svg(640, 360, "Confirmation dialog: a navy panel with a yellow warning badge on its top edge; the question and the two buttons go on the panel. Screen art, 640 x 360.", defs, body))

    defs = "\n".join([PANEL, lin("ribbon", ORANGE), lin("inset", [(0, "#141833"), (1, "#2E3466")])])
    body = f"""{panel_rect(4, 44, 752, 552, 44)}
  <rect x="60" y="300" width="640" height="140" rx="26" fill="url(#inset)" fill-opacity="0.8" stroke="{INK}" stroke-width="4"/>
{title_ribbon(ORANGE_LIP)}"""
    write("ui_results_panel", svg(760, 600, "Frame of the results, pause and death panel: a navy panel with an orange title ribbon on top and a dark inset for the numbers (y 300 to 440). Screen art, 760 x 600.", defs, body))


def title_ribbon(lip):
    """The title ribbon across the top of a 760-wide panel: its folded ends in `lip`, its band
    filled by the gradient "ribbon" of the panel's defs."""
    return ("\n".join(f'  <path d="{d}" fill="{lip}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                       for d in ("M150,22 L110,22 L128,52 L110,82 L190,82 Z", "M610,22 L650,22 L632,52 L650,82 L570,82 Z"))
            + f'\n  <rect x="150" y="8" width="460" height="84" rx="22" fill="url(#ribbon)" stroke="{INK}" stroke-width="5"/>'
            '\n  <path d="M176,22 L584,22" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-opacity="0.55"/>')


def route_dot():
    defs = rad("dot", [(0, "#FFFFFF", 1), (0.35, "#F3ECFF", 0.95), (0.5, "#C9B8FF", 0.5), (1, "#C9B8FF", 0)])
    write("menu_route_dot", svg(32, 32, "A dot of the dotted route between the planets of the galaxy map: a soft white light. No outline. Screen art, 32 x 32.", defs,
                                '  <circle cx="16" cy="16" r="16" fill="url(#dot)"/>'))


def main():
    logo()
    galaxy()
    planet_desert()
    planet_robot()
    planet_final()
    planet_glow()
    route_dot()
    padlock()
    level_button("ui_level_button", ORANGE, ORANGE_LIP, "Level button panel: an orange tile with a lip; the level number is drawn on it in Dosis, the stars along its bottom edge. Screen art, 160 x 160; same frame as ui_level_button_done.")
    level_button("ui_level_button_done", GOLD, GOLD_LIP, "Level button panel of a completed level (three stars and the crown): gold with sparkles. Screen art, 160 x 160; same frame as ui_level_button.", sparkles=True)
    star_icons()
    crown_icon()
    gem_icons()
    header_bar()
    icons_round()
    wide_buttons()
    dialogs()
    for n in WRITTEN:
        print(f"wrote assets/sprites/{n}.svg")


if __name__ == "__main__":
    main()
