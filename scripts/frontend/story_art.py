#!/usr/bin/env python3
"""Writes the story panels of the cutscenes into assets/sprites (story_*.svg): full-screen
illustrations, 1280 x 720, in the game's flat style (docs/art.md). A panel is composed of the
game's own sprites (Nuko, the planets, the enemies, the props), placed and scaled, over skies and
shapes drawn here; the ship is drawn here too.

    python3 scripts/frontend/story_art.py
"""
import math
import os
import random
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from content_writer import source, write as write_file  # noqa: E402

INK = "#2B1B3D"
W, H = 1280, 720
_uses = [0]


def sprite(name, x, y, size, flip=False, rotate=0, opacity=1.0):
    """The sprite `name` drawn `size` pixels wide (its own aspect), its centre at (x, y). Its ids
    are made unique so that two sprites of one panel never share a gradient by accident."""
    with open(source(f"assets/sprites/{name}.svg"), encoding="utf-8") as f:
        text = f.read()
    head = re.search(r"<svg[^>]*>", text)
    vb = [float(v) for v in re.search(r'viewBox="([^"]+)"', head.group(0)).group(1).split()]
    inner = text[head.end():text.rindex("</svg>")]
    inner = re.sub(r"<!--.*?-->", "", inner, flags=re.S)
    _uses[0] += 1
    p = f"u{_uses[0]}_"
    inner = re.sub(r'id="([^"]+)"', lambda m: f'id="{p}{m.group(1)}"', inner)
    inner = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{p}{m.group(1)})", inner)
    inner = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{p}{m.group(1)}"', inner)
    w = size
    h = size * vb[3] / vb[2]
    t = f"translate({x:.1f} {y:.1f})"
    if rotate:
        t += f" rotate({rotate})"
    if flip:
        t += " scale(-1 1)"
    return (f'<g transform="{t}" opacity="{opacity}"><svg x="{-w / 2:.1f}" y="{-h / 2:.1f}" width="{w:.1f}" '
            f'height="{h:.1f}" viewBox="{" ".join(str(v) for v in vb)}">{inner}</svg></g>')


def stars(seed, count, top=0, bottom=H, dim=False):
    rnd = random.Random(seed)
    out = []
    for _ in range(count):
        x, y = rnd.uniform(0, W), rnd.uniform(top, bottom)
        r = rnd.uniform(1.2, 3.2)
        a = rnd.uniform(0.25, 0.5) if dim else rnd.uniform(0.6, 1)
        out.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.1f}" fill="#FFF6D8" opacity="{a:.2f}"/>')
    return "".join(out)


def sparkle(x, y, r, color="#FFE27A"):
    pts = []
    for i in range(8):
        a = math.pi / 4 * i
        rr = r if i % 2 == 0 else r * 0.32
        pts.append(f"{x + rr * math.cos(a):.1f},{y + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{color}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'


def sky(top, bottom, ident="sky"):
    return (f'<defs><linearGradient id="{ident}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'
            f'<rect width="{W}" height="{H}" fill="url(#{ident})"/>')


def frame():
    # The panel's border: a rounded ink frame, like a page of a picture book.
    return (f'<rect x="10" y="10" width="{W - 20}" height="{H - 20}" rx="28" fill="none" stroke="{INK}" '
            f'stroke-width="14"/>')


def ship(x, y, size, flame=True, rotate=0):
    """Nuko's ship: a round cream rocket with a teal window, red fins and a flame."""
    s = size / 200
    f = ""
    if flame:
        f = ('<path d="M-30 70 Q0 190 30 70 Z" fill="#FFC93C" stroke="#FF7A2F" stroke-width="6" stroke-linejoin="round"/>'
             '<path d="M-14 70 Q0 135 14 70 Z" fill="#FFF6B0"/>')
    return (f'<g transform="translate({x} {y}) rotate({rotate}) scale({s:.3f})">{f}'
            f'<path d="M-62 40 L-92 92 L-40 74 Z M62 40 L92 92 L40 74 Z" fill="#FF5A5F" stroke="{INK}" '
            f'stroke-width="8" stroke-linejoin="round"/>'
            f'<path d="M0 -110 C60 -70 66 10 48 74 L-48 74 C-66 10 -60 -70 0 -110 Z" fill="#FFF3DE" stroke="{INK}" '
            f'stroke-width="8" stroke-linejoin="round"/>'
            f'<path d="M-20 -84 C-8 -96 8 -96 20 -84" fill="none" stroke="#FF5A5F" stroke-width="10" stroke-linecap="round"/>'
            f'<circle cx="0" cy="-18" r="30" fill="#4FE3D2" stroke="{INK}" stroke-width="8"/>'
            f'<circle cx="-9" cy="-28" r="9" fill="#FFFFFF" opacity="0.8"/>'
            f'<rect x="-30" y="56" width="60" height="18" rx="6" fill="#C9D4E6" stroke="{INK}" stroke-width="6"/></g>')


def panel(name, comment, body):
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {H}" width="{W}" height="{H}">\n'
            f'  <!-- {comment} Story panel, 1280 x 720. -->\n{body}{frame()}\n</svg>\n')
    write_file(f"assets/sprites/{name}.svg", text, quiet=True)
    print(f"wrote assets/sprites/{name}.svg")


def hill(color, edge, y, amp, seed):
    rnd = random.Random(seed)
    pts = [f"M0 {H}", f"L0 {y}"]
    for i in range(1, 9):
        pts.append(f"Q{i * 160 - 80} {y - amp * rnd.uniform(0.4, 1.2):.0f} {i * 160} {y + rnd.uniform(-20, 20):.0f}")
    pts.append(f"L{W} {H} Z")
    return f'<path d="{" ".join(pts)}" fill="{color}" stroke="{edge}" stroke-width="8" stroke-linejoin="round"/>'


# ---- the prologue: why Nuko flies

panel("story_prologue_1", "Prologue 1: Nuko on his little planet, counting the bright stars at night.",
      sky("#1D1A4A", "#5B3F8C") + stars(1, 140, 0, 520) + sparkle(980, 120, 26) + sparkle(300, 90, 18)
      + sparkle(760, 210, 14) + f'<circle cx="1060" cy="150" r="70" fill="#FFF3C4" stroke="{INK}" stroke-width="8"/>'
      + '<circle cx="1040" cy="130" r="14" fill="#F2DFA0"/><circle cx="1085" cy="175" r="10" fill="#F2DFA0"/>'
      + hill("#4FA85A", INK, 560, 70, 3) + sprite("prop_dusk_cottage", 330, 470, 300)
      + sprite("prop_dusk_tree", 100, 470, 200) + sprite("nuko_idle_1", 700, 520, 230)
      + sprite("prop_dusk_lamp", 880, 490, 120))

panel("story_prologue_2", "Prologue 2: robots sweep the stardust from the sky and the stars go dark.",
      sky("#120E2A", "#3A1C3C") + stars(2, 60, 0, 500, dim=True)
      + '<path d="M640 360 m-260 0 a260 120 -15 1 0 520 0 a260 120 -15 1 0 -520 0" fill="#2B1B3D" opacity="0.6"/>'
      + "".join(sprite("stardust", 420 + 90 * i, 300 + 40 * math.sin(i), 60, rotate=20 * i) for i in range(5))
      + sprite("enemy_stardust_thrower_1", 300, 330, 220) + sprite("enemy_tridox_1", 980, 260, 200, flip=True)
      + sprite("enemy_bit_1", 860, 480, 140, flip=True) + sprite("enemy_hover_1", 520, 160, 130)
      + hill("#2F6B3A", INK, 610, 40, 4) + sprite("nuko_idle_2", 180, 600, 150))

panel("story_prologue_3", "Prologue 3: Nuko straps on his jet pack and fires up his ship.",
      sky("#3A2E7A", "#FF9F6B") + stars(3, 50, 0, 300) + hill("#4FA85A", INK, 600, 30, 5)
      + '<ellipse cx="780" cy="610" rx="230" ry="28" fill="#2B1B3D" opacity="0.25"/>'
      + ship(780, 380, 420, flame=False) + sprite("nuko_fly_1", 400, 380, 280)
      + sparkle(560, 200, 22) + sparkle(1050, 160, 18, "#FFFFFF") + sparkle(220, 180, 14))

panel("story_prologue_4", "Prologue 4: the ship leaves for the green planet, first stop of a long journey.",
      sky("#0F0F2E", "#2A2466") + stars(4, 160)
      + sprite("planet_world1", 1020, 500, 420) + sprite("planet_world2", 180, 150, 140, opacity=0.8)
      + sprite("planet_world3", 420, 620, 110, opacity=0.7)
      + '<path d="M120 620 C320 520 420 400 560 330" fill="none" stroke="#FFE27A" stroke-width="10" '
        'stroke-dasharray="4 26" stroke-linecap="round"/>'
      + ship(640, 300, 230, rotate=55))


# ---- the profile screen's button: a round gold button with a film frame and a star

def profile_button():
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96" width="96" height="96">\n'
            f'  <!-- The title screen\'s profile button (the intros to watch again): a gold round button with a '
            f'film frame and a star. Screen art, 96 x 96, the frame of ui_sound_on. -->\n'
            f'<defs><linearGradient id="face" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFE27A"/>'
            f'<stop offset="1" stop-color="#FF9F43"/></linearGradient></defs>'
            f'<circle cx="48" cy="51.8" r="40.3" fill="#C0601E" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="48" cy="46" r="40.3" fill="url(#face)" stroke="{INK}" stroke-width="5"/>'
            f'<rect x="24" y="30" width="48" height="34" rx="5" fill="#FFF3DE" stroke="{INK}" stroke-width="4"/>'
            + "".join(f'<rect x="{27 + 9 * i}" y="33" width="5" height="4" fill="{INK}"/>'
                      f'<rect x="{27 + 9 * i}" y="57" width="5" height="4" fill="{INK}"/>' for i in range(5))
            + sparkle(48, 47, 11) + '<path d="M22 22 Q48 8 74 22" fill="none" stroke="#FFFFFF" stroke-width="5" '
            'stroke-linecap="round" opacity="0.6"/>\n</svg>\n')
    write_file("assets/sprites/ui_profile_button.svg", text, quiet=True)
    print("wrote assets/sprites/ui_profile_button.svg")


profile_button()
