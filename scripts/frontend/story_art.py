#!/usr/bin/env python3
"""Writes the story panels of the cutscenes into assets/sprites (story_*.svg): full-screen
illustrations, 1280 x 720, in the game's flat style (docs/art.md). A panel is composed of the
game's own sprites (Nuko, the planets, the enemies, the props), placed and scaled, over skies and
shapes drawn here, with the kit of story_kit.py (which draws the ship too).

    python3 scripts/frontend/story_art.py
"""
import math
import random

from story_kit import H, INK, W, _uses, frame, hill, panel, ship, sky, sparkle, sprite, stars, write_file


# ---- the prologue: why Nuko flies

panel("story_prologue_1", "Prologue 1: Nuko on his little planet, counting the bright stars at night.",
      sky("#1D1A4A", "#5B3F8C") + stars(1, 140, 0, 520) + sparkle(980, 120, 26) + sparkle(300, 90, 18)
      + sparkle(760, 210, 14) + f'<circle cx="1060" cy="150" r="70" fill="#FFF3C4" stroke="{INK}" stroke-width="8"/>'
      + '<circle cx="1040" cy="130" r="14" fill="#F2DFA0"/><circle cx="1085" cy="175" r="10" fill="#F2DFA0"/>'
      + hill("#4FA85A", INK, 560, 70, 3) + sprite("prop_dusk_cottage", 330, 470, 300)
      + sprite("prop_dusk_tree", 100, 470, 200) + sprite("nuko_idle_1", 700, 492, 230)
      + sprite("prop_dusk_lamp", 880, 490, 120))

panel("story_prologue_2", "Prologue 2: robots sweep the stardust from the sky and the stars go dark.",
      sky("#120E2A", "#3A1C3C") + stars(2, 60, 0, 500, dim=True)
      + '<path d="M640 360 m-260 0 a260 120 -15 1 0 520 0 a260 120 -15 1 0 -520 0" fill="#2B1B3D" opacity="0.6"/>'
      + "".join(sprite("stardust", 420 + 90 * i, 300 + 40 * math.sin(i), 60, rotate=20 * i) for i in range(5))
      + sprite("enemy_stardust_thrower_1", 300, 330, 220) + sprite("enemy_tridox_1", 980, 260, 200, flip=True)
      + sprite("enemy_bit_1", 860, 480, 140, flip=True) + sprite("enemy_hover_1", 520, 160, 130)
      + hill("#2F6B3A", INK, 610, 40, 4) + sprite("nuko_idle_2", 120, 538, 150))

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


# ---- shared pieces of the arrivals and the epilogue

def gid(stem):
    """A fresh id for a gradient of this panel's own shapes."""
    _uses[0] += 1
    return f"{stem}{_uses[0]}"


def glow(x, y, r, color, opacity=1.0):
    """A soft round glow fading to nothing (no outline)."""
    g = gid("glow")
    return (f'<defs><radialGradient id="{g}"><stop offset="0" stop-color="{color}" stop-opacity="{opacity}"/>'
            f'<stop offset="1" stop-color="{color}" stop-opacity="0"/></radialGradient></defs>'
            f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#{g})"/>')


def sky3(top, mid, bottom):
    g = gid("sky")
    return (f'<defs><linearGradient id="{g}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="0.55" stop-color="{mid}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'
            f'<rect width="{W}" height="{H}" fill="url(#{g})"/>')


def space(seed, nebulae=("#7B3FA0", "#3A4FB0")):
    """Deep space with a couple of nebulae, the sky of every flight between planets."""
    rnd = random.Random(seed)
    out = sky("#0F0F2E", "#2E1F5E", gid("space"))
    for color in nebulae:
        out += glow(rnd.uniform(150, 1130), rnd.uniform(120, 600), rnd.uniform(260, 380), color, 0.45)
    return out + stars(seed, 150)


def trail(points, color="#FFE27A"):
    """The dotted path the ship has flown."""
    return (f'<path d="{points}" fill="none" stroke="{color}" stroke-width="10" stroke-dasharray="4 26" '
            f'stroke-linecap="round"/>')


def ground(color, edge, y, amp, seed, top_light=None):
    """Rolling ground in front (a hill) with an optional lighter rim along its top."""
    out = hill(color, edge, y, amp, seed)
    if top_light:
        rnd = random.Random(seed)
        pts = [f"M0 {y + 14}"]
        for i in range(1, 9):
            pts.append(f"Q{i * 160 - 80} {y + 14 - amp * rnd.uniform(0.4, 1.2):.0f} {i * 160} "
                       f"{y + 14 + rnd.uniform(-20, 20):.0f}")
        out += (f'<path d="{" ".join(pts)}" fill="none" stroke="{top_light}" stroke-width="8" '
                f'stroke-linecap="round" opacity="0.7"/>')
    return out


def landed_ship(x, y, size):
    """The ship standing on its fins, its flame out, a puff of dust at its feet."""
    return (f'<ellipse cx="{x}" cy="{y + size * 0.44:.0f}" rx="{size * 0.55:.0f}" ry="{size * 0.07:.0f}" '
            f'fill="#000000" opacity="0.2"/>'
            + ship(x, y, size, flame=False)
            + sprite("prop_cloud", x - size * 0.45, y + size * 0.38, size * 0.5, opacity=0.8)
            + sprite("prop_cloud", x + size * 0.5, y + size * 0.4, size * 0.4, flip=True, opacity=0.7))


def home_planet(x, y, size):
    """Nuko's little home planet: a round green world with his cottage and a tree on top."""
    r = size / 2
    g = gid("home")
    return (glow(x, y, r * 1.6, "#9BE0FF", 0.35)
            + sprite("prop_dusk_tree", x + r * 0.86, y - r * 1.2, size * 0.55, rotate=35)
            + sprite("prop_dusk_cottage", x - r * 0.22, y - r * 1.5, size * 0.75, rotate=-8)
            + f'<defs><radialGradient id="{g}" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="#8DE07A"/>'
              f'<stop offset="1" stop-color="#2F7A3F"/></radialGradient></defs>'
              f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#{g})" stroke="{INK}" stroke-width="{max(3, size / 40):.1f}"/>'
              f'<ellipse cx="{x + r * 0.25:.1f}" cy="{y + r * 0.35:.1f}" rx="{r * 0.3:.1f}" ry="{r * 0.16:.1f}" '
              f'fill="#4FC3F7" stroke="#2F7A3F" stroke-width="{max(2, size / 60):.1f}"/>'
              f'<circle cx="{x - r * 0.45:.1f}" cy="{y - r * 0.4:.1f}" r="{r * 0.14:.1f}" fill="#FFFFFF" opacity="0.55"/>')


def arrival_approach(planet, seed, nebulae, behind, caption_side_planet=(960, 470)):
    """The first panel of an arrival: the ship diving towards the planet's glow, the planet it
    came from (drawn by `behind`) small behind it."""
    px, py = caption_side_planet
    return (space(seed, nebulae) + behind
            + glow(px, py, 430, "#FFFFFF", 0.25) + sprite(planet, px, py, 720)
            + trail("M190 170 C300 250 380 300 470 330") + ship(560, 360, 210, rotate=115)
            + sparkle(330, 520, 20) + sparkle(700, 120, 16, "#FFFFFF") + sparkle(1180, 90, 14))


# ---- the arrivals: Nuko lands on each planet and sees what it is like

# World 1: the green planet by day, the hills of its first level.
panel("story_arrival1_1", "Arrival on world 1, panel 1: the ship dives towards the green planet.",
      arrival_approach("planet_world1", 11, ("#3A4FB0", "#35B8C8"), home_planet(150, 170, 130)))
panel("story_arrival1_2", "Arrival on world 1, panel 2: the ship has landed on the green hills; Nuko steps out.",
      sprite("bg_world1_sky", 640, 360, W) + sprite("bg_world1_far", 640, 360, W)
      + sprite("prop_cloud", 250, 140, 260) + sprite("prop_cloud", 900, 90, 200)
      + sprite("bg_world1_near", 640, 380, W)
      + ground("#7FDB5A", INK, 600, 40, 12, "#B6F08C")
      + landed_ship(880, 445, 330) + sprite("nuko_idle_1", 560, 490, 230)
      + sparkle(420, 380, 16, "#FFE066") + sparkle(1120, 300, 14, "#FFFFFF"))
panel("story_arrival1_3", "Arrival on world 1, panel 3: robot bugs carry the stardust off over the hills; "
      "Nuko gives chase on his jet pack.",
      sprite("bg_world1_sky", 640, 360, W) + sprite("prop_cloud", 1000, 130, 240)
      + sprite("bg_world1_far", 640, 380, W) + sprite("bg_world1_near", 640, 420, W)
      + sprite("enemy_bit_1", 760, 250, 150, flip=True) + sprite("stardust", 700, 320, 70, rotate=15)
      + sprite("enemy_bibit_1", 1010, 330, 150, flip=True) + sprite("stardust", 960, 400, 70, rotate=-10)
      + sprite("enemy_mosquito_1", 1130, 200, 90, flip=True) + sprite("stardust", 1110, 240, 46)
      + sprite("nuko_fly_1", 330, 330, 280) + sparkle(560, 200, 18) + sparkle(200, 560, 14, "#FFFFFF"))


# World 2: the desert planet of golden dunes, red mesas and cacti, where the sandstorms blow.

def mesa(x, y, w, h, color, edge, stroke=6):
    """A flat-topped red rock standing on the line y, its top a shade lighter."""
    pts = (f"M{x - w / 2:.0f} {y} L{x - w * 0.4:.0f} {y - h * 0.7:.0f} L{x - w * 0.34:.0f} {y - h} "
           f"L{x + w * 0.36:.0f} {y - h} L{x + w * 0.42:.0f} {y - h * 0.65:.0f} L{x + w / 2:.0f} {y} Z")
    return (f'<path d="{pts}" fill="{color}" stroke="{edge}" stroke-width="{stroke}" stroke-linejoin="round"/>'
            f'<path d="M{x - w * 0.33:.0f} {y - h + 14:.0f} L{x + w * 0.35:.0f} {y - h + 14:.0f}" stroke="#FFFFFF" '
            f'stroke-width="{stroke}" stroke-linecap="round" opacity="0.3"/>'
            f'<path d="M{x - w * 0.15:.0f} {y - h * 0.6:.0f} L{x - w * 0.1:.0f} {y - h * 0.2:.0f} M{x + w * 0.2:.0f} '
            f'{y - h * 0.75:.0f} L{x + w * 0.24:.0f} {y - h * 0.35:.0f}" stroke="{edge}" stroke-width="{stroke * 0.6:.1f}" '
            f'stroke-linecap="round" opacity="0.5"/>')


def cactus(x, y, h):
    """A round-armed cactus standing on the line y."""
    w = h * 0.24
    arm = (f'<path d="M{x - w / 2:.0f} {y - h * 0.45:.0f} h{-w * 0.7:.0f} v{-h * 0.28:.0f}" fill="none" stroke="{INK}" '
           f'stroke-width="{w * 0.75 + 10:.0f}" stroke-linecap="round" stroke-linejoin="round"/>'
           f'<path d="M{x + w / 2:.0f} {y - h * 0.6:.0f} h{w * 0.7:.0f} v{-h * 0.22:.0f}" fill="none" stroke="{INK}" '
           f'stroke-width="{w * 0.75 + 10:.0f}" stroke-linecap="round" stroke-linejoin="round"/>'
           f'<path d="M{x - w / 2:.0f} {y - h * 0.45:.0f} h{-w * 0.7:.0f} v{-h * 0.28:.0f}" fill="none" stroke="#6FBF5A" '
           f'stroke-width="{w * 0.75:.0f}" stroke-linecap="round" stroke-linejoin="round"/>'
           f'<path d="M{x + w / 2:.0f} {y - h * 0.6:.0f} h{w * 0.7:.0f} v{-h * 0.22:.0f}" fill="none" stroke="#6FBF5A" '
           f'stroke-width="{w * 0.75:.0f}" stroke-linecap="round" stroke-linejoin="round"/>')
    return (arm + f'<rect x="{x - w / 2:.0f}" y="{y - h:.0f}" width="{w:.0f}" height="{h:.0f}" rx="{w / 2:.0f}" '
            f'fill="#6FBF5A" stroke="{INK}" stroke-width="5"/>'
            f'<path d="M{x - w * 0.15:.0f} {y - h + w * 0.5:.0f} V{y - 8:.0f}" stroke="#4E9A45" stroke-width="4" '
            f'stroke-linecap="round"/><path d="M{x + w * 0.2:.0f} {y - h + w * 0.6:.0f} V{y - 10:.0f}" '
            f'stroke="#A6E58F" stroke-width="4" stroke-linecap="round"/>'
            f'<circle cx="{x:.0f}" cy="{y - h + 4:.0f}" r="{w * 0.22:.0f}" fill="#FF8FB1" stroke="{INK}" stroke-width="3"/>')


def haze(y, seed, opacity=0.45):
    """A drifting band of sand in the wind."""
    rnd = random.Random(seed)
    pts = [f"M-40 {y}"]
    for i in range(1, 8):
        pts.append(f"Q{i * 190 - 95} {y - rnd.uniform(30, 70):.0f} {i * 190} {y + rnd.uniform(-10, 10):.0f}")
    pts.append(f"L{W + 40} {y + 90} L-40 {y + 90} Z")
    return f'<path d="{" ".join(pts)}" fill="#E8B777" opacity="{opacity}"/>'


def gusts(seed, count, top, bottom):
    rnd = random.Random(seed)
    out = []
    for _ in range(count):
        x, y, l = rnd.uniform(0, W), rnd.uniform(top, bottom), rnd.uniform(80, 200)
        out.append(f'<path d="M{x:.0f} {y:.0f} q{l / 2:.0f} -18 {l:.0f} 0" fill="none" stroke="#FFF0D2" '
                   f'stroke-width="6" stroke-linecap="round" opacity="0.7"/>')
    return "".join(out)


def desert_day():
    return (sky3("#FFB86B", "#FFD79A", "#FFF0D2") + glow(980, 170, 220, "#FFF6C8", 0.9)
            + f'<circle cx="980" cy="170" r="80" fill="#FFF3C4" stroke="#FFC56B" stroke-width="6"/>'
            + mesa(200, 470, 300, 190, "#D99A78", "#C98A68", 4) + mesa(700, 460, 240, 140, "#D99A78", "#C98A68", 4)
            + mesa(1120, 480, 340, 230, "#CC8560", "#B87A5A", 4)
            + ground("#F2C46D", "#D99A4E", 520, 50, 21))


panel("story_arrival2_1", "Arrival on world 2, panel 1: past the green planet, the ship nears the desert planet.",
      arrival_approach("planet_world2", 21, ("#C04FA0", "#7B3FA0"), sprite("planet_world1", 150, 150, 150, opacity=0.8)))
panel("story_arrival2_2", "Arrival on world 2, panel 2: the ship lands among the dunes and mesas; Nuko puts on his "
      "goggles.",
      desert_day() + cactus(140, 610, 170) + ground("#F8D27A", INK, 600, 60, 22, "#FFF0C0")
      + landed_ship(880, 455, 330) + sprite("nuko_sandwalk_1", 560, 490, 230) + cactus(1180, 660, 120)
      + gusts(23, 6, 250, 420))
panel("story_arrival2_3", "Arrival on world 2, panel 3: a sandstorm rolls in; a worm rises from the sand and "
      "mosquitoes ride the wind.",
      desert_day() + haze(300, 31, 0.35) + ground("#F8D27A", INK, 560, 60, 32, "#FFF0C0")
      + "".join(sprite("enemy_gusano_tail_1", 760 + 70 * i, 540 - 80 * math.sin(i * 0.9), 100) for i in range(4, 0, -1))
      + sprite("enemy_gusano_head_1", 740, 480, 180, flip=True)
      + sprite("enemy_mosquito_1", 1080, 220, 110, flip=True) + sprite("enemy_mosquito_2", 960, 150, 90, flip=True)
      + haze(420, 33, 0.4) + sprite("nuko_sandwalk_2", 330, 480, 260) + haze(560, 34, 0.35)
      + gusts(35, 12, 120, 640))


# World 3: the robot planet of riveted metal, neon lights and warning stripes.

def tower(x, y, w, h, color, edge, light, stroke=5, seed=0):
    """A metal tower standing on the line y: a rounded top with an antenna, rows of lit windows."""
    rnd = random.Random(seed)
    out = (f'<path d="M{x} {y - h - 40} V{y - h}" stroke="{edge}" stroke-width="{stroke}" stroke-linecap="round"/>'
           f'<circle cx="{x}" cy="{y - h - 44}" r="{stroke + 3}" fill="{light}"/>'
           f'<rect x="{x - w / 2:.0f}" y="{y - h}" width="{w}" height="{h + 20}" rx="{w * 0.18:.0f}" fill="{color}" '
           f'stroke="{edge}" stroke-width="{stroke}"/>')
    for row in range(int(h // 46)):
        for col in range(max(1, int(w // 40))):
            if rnd.random() < 0.7:
                wx = x - w / 2 + 14 + col * ((w - 28) / max(1, int(w // 40)))
                out += (f'<rect x="{wx:.0f}" y="{y - h + 24 + row * 46}" width="{min(22, w / 3):.0f}" height="16" '
                        f'rx="4" fill="{light}" opacity="0.85"/>')
    return out


def metal_floor(y):
    """Riveted metal plates from y down, a warning stripe along the top edge."""
    out = (f'<rect x="-10" y="{y}" width="{W + 20}" height="{H - y + 10}" fill="#A9B6CC" stroke="{INK}" stroke-width="8"/>'
           f'<rect x="-10" y="{y}" width="{W + 20}" height="26" fill="#FFC93C" stroke="{INK}" stroke-width="6"/>')
    for i in range(0, W + 60, 60):
        out += f'<path d="M{i} {y + 26} l-26 0 l26 -26 h26 Z" fill="{INK}"/>'
    for i in range(0, W, 200):
        out += f'<path d="M{i} {y + 26} V{H}" stroke="#7D8CA3" stroke-width="5"/>'
        out += "".join(f'<circle cx="{i + dx}" cy="{y + 50 + dy}" r="6" fill="#C9D4E6" stroke="#4A5670" '
                       f'stroke-width="2.5"/>' for dx in (18, 182) for dy in (0, 60))
    return out


def robot_city():
    return (sky3("#6F86B8", "#A8B8D8", "#DCE4F2")
            + "".join(tower(90 + 150 * i, 520, 90 + 30 * (i % 3), 170 + 70 * ((i * 5) % 4), "#C3CEE2", "#93A3C2",
                            "#8FEFE0", 3, i) for i in range(9))
            + "".join(tower(160 + 260 * i, 560, 130, 230 + 60 * (i % 2), "#A9B6CC", INK, "#35E0C1", 5, 10 + i)
                      for i in range(5)))


def conveyor(x0, x1, y):
    """A conveyor belt with rollers, from x0 to x1 at the height y."""
    out = (f'<rect x="{x0}" y="{y}" width="{x1 - x0}" height="44" rx="22" fill="#4A5670" stroke="{INK}" '
           f'stroke-width="6"/>')
    out += "".join(f'<circle cx="{x}" cy="{y + 22}" r="13" fill="#C9D4E6" stroke="{INK}" stroke-width="4"/>'
                   for x in range(x0 + 26, x1 - 10, 58))
    return out + (f'<path d="M{x0 + 60} {y + 44} v80 M{x1 - 60} {y + 44} v80" stroke="#7D8CA3" stroke-width="18" '
                  f'stroke-linecap="round"/>')


panel("story_arrival3_1", "Arrival on world 3, panel 1: the ship reaches the robot planet, searchlights sweeping "
      "the sky.",
      arrival_approach("planet_world3", 41, ("#3A4FB0", "#35B8C8"), sprite("planet_world2", 150, 150, 150, opacity=0.8))
      + '<path d="M870 330 L520 -20 L660 -20 Z M1050 320 L1280 40 L1280 180 Z" fill="#35E0C1" opacity="0.18"/>'
      + sprite("enemy_floatbit_1", 760, 610, 110) + sprite("enemy_floatbit_2", 1190, 300, 90))
panel("story_arrival3_2", "Arrival on world 3, panel 2: among the metal towers Nuko lands and slips into his "
      "robot suit.",
      robot_city() + metal_floor(580) + landed_ship(880, 432, 320) + sprite("nuko_robot_idle_1", 560, 470, 240)
      + sparkle(420, 330, 16, "#35E0C1") + sparkle(1160, 250, 14, "#FFFFFF"))
panel("story_arrival3_3", "Arrival on world 3, panel 3: a conveyor belt carries the stolen stardust into a "
      "factory, robots on guard; Nuko flies in.",
      robot_city() + metal_floor(600)
      + f'<rect x="930" y="210" width="300" height="300" rx="26" fill="#7D8CA3" stroke="{INK}" stroke-width="8"/>'
      + f'<rect x="960" y="290" width="140" height="150" rx="16" fill="#2B1B3D" stroke="{INK}" stroke-width="6"/>'
      + glow(1030, 365, 90, "#FFD93D", 0.8) + f'<circle cx="1170" cy="260" r="20" fill="#FF5A5F" stroke="{INK}" '
      f'stroke-width="5"/><path d="M1000 210 v-60 h60 v60" fill="#A9B6CC" stroke="{INK}" stroke-width="6"/>'
      + conveyor(300, 990, 420)
      + "".join(sprite("stardust", 360 + 110 * i, 392, 70, rotate=25 * i) for i in range(6))
      + sprite("enemy_walking_gun", 640, 330, 170, flip=True) + sprite("enemy_mrcrooper_still_1", 1110, 520, 210, flip=True)
      + sprite("enemy_turret_1", 884, 270, 110, flip=True)
      + sprite("nuko_robot_fly_1", 190, 250, 250) + sparkle(330, 140, 16, "#35E0C1"))


# World 4: the final planet of violet rock, teal crystals and magenta glowing cracks.

def spire(x, y, w, h, color, edge, stroke=5):
    return (f'<path d="M{x - w / 2:.0f} {y} Q{x - w * 0.3:.0f} {y - h * 0.6:.0f} {x - w * 0.06:.0f} {y - h} '
            f'Q{x + w * 0.05:.0f} {y - h - 10:.0f} {x + w * 0.1:.0f} {y - h + 10:.0f} Q{x + w * 0.35:.0f} {y - h * 0.5:.0f} '
            f'{x + w / 2:.0f} {y} Z" fill="{color}" stroke="{edge}" stroke-width="{stroke}" stroke-linejoin="round"/>')


def crystal(x, y, h, tilt=0, color="#5EE6D0"):
    """A six-sided crystal standing on the line y, lit on its left face, with a glow."""
    w = h * 0.34
    return (glow(x, y - h / 2, h * 0.8, color, 0.45)
            + f'<g transform="rotate({tilt} {x} {y})">'
            f'<path d="M{x - w / 2:.0f} {y} V{y - h * 0.75:.0f} L{x:.0f} {y - h} L{x + w / 2:.0f} {y - h * 0.75:.0f} '
            f'V{y} Z" fill="{color}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M{x:.0f} {y - h} V{y}" stroke="#2FB8A6" stroke-width="4"/>'
            f'<path d="M{x - w / 2 + 8:.0f} {y - h * 0.72:.0f} L{x - 4:.0f} {y - h + 14:.0f}" stroke="#FFFFFF" '
            f'stroke-width="5" stroke-linecap="round" opacity="0.7"/></g>')


def cracks(seed, y, count):
    rnd = random.Random(seed)
    out = []
    for _ in range(count):
        x = rnd.uniform(40, W - 40)
        d = f"M{x:.0f} {y + rnd.uniform(10, 40):.0f}"
        for _ in range(3):
            x += rnd.uniform(-50, 50)
            d += f" L{x:.0f} {y + rnd.uniform(40, 140):.0f}"
        out.append(f'<path d="{d}" fill="none" stroke="#FF77E9" stroke-width="14" stroke-linecap="round" '
                   f'stroke-linejoin="round" opacity="0.35"/><path d="{d}" fill="none" stroke="#FFC6F5" '
                   f'stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>')
    return "".join(out)


def crystal_land():
    return (sky3("#1E1240", "#4A2470", "#8A3FA8") + stars(51, 70, 0, 380)
            + f'<circle cx="1040" cy="140" r="64" fill="#7DF9FF" opacity="0.25"/>'
            + "".join(spire(100 + 180 * i, 520, 150, 180 + 90 * ((i * 3) % 4), "#6A4FB0", "#5A3F9A", 3)
                      for i in range(8))
            + "".join(spire(60 + 300 * i, 560, 200, 250 + 50 * (i % 3), "#5A3F9A", INK) for i in range(5))
            + ground("#3A2A6B", INK, 570, 40, 52, "#7A5CC8") + cracks(53, 570, 5))


def fortress(x, y):
    """The robots' fortress standing on the line y: a dark keep between two towers, magenta
    lights, and behind its round window the stardust they took, glowing."""
    out = glow(x, y - 230, 300, "#FFD93D", 0.55)
    for tx in (x - 170, x + 170):
        out += (f'<rect x="{tx - 45}" y="{y - 330}" width="90" height="330" rx="14" fill="#3A2A6B" stroke="{INK}" '
                f'stroke-width="6"/><path d="M{tx - 58} {y - 326} L{tx} {y - 420} L{tx + 58} {y - 326} Z" '
                f'fill="#5A3F9A" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
                f'<circle cx="{tx}" cy="{y - 428}" r="10" fill="#FF77E9" stroke="{INK}" stroke-width="4"/>'
                f'<rect x="{tx - 14}" y="{y - 270}" width="28" height="40" rx="10" fill="#FF77E9" opacity="0.8"/>')
    out += (f'<rect x="{x - 130}" y="{y - 260}" width="260" height="260" rx="20" fill="#4A2F86" stroke="{INK}" '
            f'stroke-width="6"/>'
            + "".join(f'<rect x="{x - 130 + 52 * i}" y="{y - 290}" width="36" height="40" rx="8" fill="#4A2F86" '
                      f'stroke="{INK}" stroke-width="6"/>' for i in range(6))
            + f'<circle cx="{x}" cy="{y - 160}" r="74" fill="#FFE27A" stroke="{INK}" stroke-width="8"/>'
            + glow(x, y - 160, 70, "#FFFFFF", 0.7)
            + "".join(sprite("stardust", x + dx, y - 160 + dy, 56, rotate=dx) for dx, dy in
                      ((-34, 22), (0, 28), (34, 22), (-17, -4), (17, -4), (0, -30)))
            + f'<path d="M{x - 40} {y} V{y - 50} Q{x} {y - 90} {x + 40} {y - 50} V{y} Z" fill="#2B1B3D"/>')
    return out


panel("story_arrival4_1", "Arrival on world 4, panel 1: one planet left, ringed and dark; the ship flies in.",
      arrival_approach("planet_world4", 61, ("#C04FA0", "#7B3FA0"), sprite("planet_world3", 150, 150, 150, opacity=0.8)))
panel("story_arrival4_2", "Arrival on world 4, panel 2: the ship lands among violet spires and glowing crystals.",
      crystal_land() + crystal(160, 610, 170, -8) + crystal(250, 620, 110, 12)
      + landed_ship(880, 445, 330) + sprite("nuko_idle_1", 560, 490, 230) + crystal(1180, 640, 150, 6)
      + sparkle(420, 300, 14, "#7DF9FF") + sparkle(700, 200, 12, "#FF77E9"))
panel("story_arrival4_3", "Arrival on world 4, panel 3: jelly robots drift between the crystals; far off, the "
      "robots' fortress glows with the last of the stardust.",
      crystal_land()
      + fortress(960, 560)
      + crystal(620, 640, 160, -6) + crystal(1200, 620, 130, 10)
      + sprite("enemy_jellybit_1", 700, 240, 150, flip=True) + sprite("enemy_bonkerfly_1", 1130, 190, 170, flip=True)
      + sprite("enemy_bibit_2", 520, 420, 110, flip=True)
      + sprite("nuko_fly_2", 230, 360, 260) + sparkle(400, 170, 14, "#7DF9FF"))


# ---- the epilogue: the journey done, the four planets shining, home

PLANETS = ["planet_world1", "planet_world2", "planet_world3", "planet_world4"]

panel("story_epilogue_1", "Epilogue 1: the stardust streams off the final planet and follows Nuko's ship into "
      "space.",
      space(71, ("#C04FA0", "#3A4FB0")) + sprite("planet_world4", 1080, 560, 520)
      + "".join(sprite("stardust", 960 - 100 * i, 430 - 35 * i - 25 * math.sin(i * 1.3), 80 - 4 * i, rotate=30 * i)
                for i in range(7))
      + ship(260, 200, 220, rotate=-60) + sparkle(500, 320, 20) + sparkle(760, 250, 16, "#FFFFFF")
      + sparkle(150, 560, 14))
panel("story_epilogue_2", "Epilogue 2: the four planets of the journey in a row, a ribbon of stardust between "
      "them, every sky bright again.",
      space(72, ("#7B3FA0", "#35B8C8"))
      + '<path d="M120 520 C330 300 500 560 660 360 S 1000 200 1180 320" fill="none" stroke="#FFE27A" '
        'stroke-width="16" stroke-linecap="round" opacity="0.5"/>'
      + "".join(glow(190 + 300 * i, 460 - 70 * i + (60 if i == 3 else 0), 190, "#FFF3A0", 0.35)
                + sprite(p, 190 + 300 * i, 460 - 70 * i + (60 if i == 3 else 0), 300) for i, p in enumerate(PLANETS))
      + "".join(sparkle(x, y, r) for x, y, r in ((330, 210, 22), (650, 560, 18), (930, 140, 16), (1180, 600, 20),
                                                 (80, 120, 14)))
      + ship(540, 110, 120, rotate=100))
panel("story_epilogue_3", "Epilogue 3: home again, Nuko lets the stardust fly back up into his night sky.",
      sky("#1D1A4A", "#5B3F8C", gid("sky")) + stars(73, 70, 0, 500)
      + "".join(sprite("stardust", 560 + 60 * math.sin(i * 1.7) + 40 * i, 430 - 55 * i, 64 - 4 * i, rotate=40 * i)
                for i in range(8))
      + "".join(glow(560 + 60 * math.sin(i * 1.7) + 40 * i, 430 - 55 * i, 50, "#FFF3A0", 0.5) for i in range(8))
      + hill("#4FA85A", INK, 560, 70, 3) + sprite("prop_dusk_cottage", 230, 470, 300)
      + landed_ship(1060, 418, 300) + sprite("nuko_fly_1", 560, 480, 230)
      + sprite("prop_dusk_lamp", 800, 490, 120))
panel("story_epilogue_4", "Epilogue 4: the sky full of stars again, and Nuko on his hill, counting them.",
      sky("#1D1A4A", "#5B3F8C", gid("sky")) + stars(74, 320, 0, 540) + sparkle(980, 120, 30) + sparkle(300, 90, 22)
      + sparkle(760, 210, 18) + sparkle(520, 60, 16) + sparkle(160, 260, 20) + sparkle(1180, 300, 16)
      + glow(1060, 150, 150, "#FFF3C4", 0.4)
      + f'<circle cx="1060" cy="150" r="70" fill="#FFF3C4" stroke="{INK}" stroke-width="8"/>'
      + '<circle cx="1040" cy="130" r="14" fill="#F2DFA0"/><circle cx="1085" cy="175" r="10" fill="#F2DFA0"/>'
      + "".join(sprite(p, 200 + 110 * i, 380 - 30 * i, 70, opacity=0.85) for i, p in enumerate(PLANETS))
      + hill("#4FA85A", INK, 560, 70, 3) + sprite("prop_dusk_cottage", 330, 470, 300)
      + sprite("prop_dusk_tree", 100, 470, 200) + sprite("nuko_idle_2", 700, 492, 230)
      + sprite("prop_dusk_lamp", 880, 490, 120))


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


def locked_plate():
    """The plate an intro not watched yet shows on the profile screen, a panel's shape: a navy
    plate with a film strip and a question mark."""
    w, h = 256, 144
    holes = "".join(f'<rect x="{22 + 28 * i}" y="16" width="14" height="10" rx="2" fill="#141833"/>'
                    f'<rect x="{22 + 28 * i}" y="{h - 26}" width="14" height="10" rx="2" fill="#141833"/>'
                    for i in range(8))
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}">\n'
            f'  <!-- An intro not watched yet on the profile screen: a navy plate with a film strip and a question '
            f'mark, the shape of a story panel. Screen art, {w} x {h}. -->\n'
            f'<defs><linearGradient id="plate" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2E3466"/>'
            f'<stop offset="1" stop-color="#1E2247"/></linearGradient></defs>'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="18" fill="url(#plate)" stroke="{INK}" '
            f'stroke-width="5"/>{holes}'
            f'<path d="M108 56 Q108 38 128 38 Q148 38 148 54 Q148 66 134 72 Q128 75 128 84" fill="none" '
            f'stroke="#7A7FB0" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<circle cx="128" cy="104" r="7" fill="#7A7FB0"/>\n</svg>\n')
    write_file("assets/sprites/ui_story_locked.svg", text, quiet=True)
    print("wrote assets/sprites/ui_story_locked.svg")


locked_plate()
