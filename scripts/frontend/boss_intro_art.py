#!/usr/bin/env python3
"""Writes the art of the boss intros into assets/sprites: the bosses of worlds 2 to 4 and of the
boss flight, each drawn as the pieces of a bone rig (or, for the world-4 boss, the frames of an
animated sprite), and the intros' panels (story_boss*_*.svg, 1280 x 720), composed of those
pieces, of the first boss's own rig (scripts/levels/boss_art.py) and of the game's sprites.

A boss here is what its fight will place: its pieces are world art (64 units = 1 world unit),
named boss<world>_<piece>, and `<BOSS>_BONES` is the rig that puts them together, in world
units, as a BoneRig's "bones". Whoever builds that fight places the same bones (scaled as the
level needs) and keys its clips on them; the panels pose them with `rig(...)`.

    python3 scripts/frontend/boss_intro_art.py
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "levels"))

from boss_art import smooth_rig  # noqa: E402
from menu_art import lin, rad, star_path, svg  # noqa: E402
from story_kit import H, INK, W, embed, hill, panel, ship, sky, sparkle, sprite, sprite_text, stars, write_file  # noqa: E402

PARTS = {}    # piece name -> SVG text, written and kept for the panels drawn after them


def part(name, w, h, comment, defs, body):
    text = svg(w, h, comment, defs, body)
    write_file(f"assets/sprites/{name}.svg", text, quiet=True)
    PARTS[name] = text
    return name


# ---- drawing a rig into a panel ----------------------------------------------------------------

def pose_at(clip, t):
    """The pose of `clip` (a BoneRig clip) at `t` seconds: {bone: {channel: value}}, keys
    interpolated linearly as the game does."""
    pose = {}
    for track in clip["tracks"]:
        for channel in ("position", "rotation", "scale"):
            keys = sorted((k for k in track["keys"] if channel in k), key=lambda k: k["time"])
            if not keys:
                continue
            if t <= keys[0]["time"]:
                v = keys[0][channel]
            elif t >= keys[-1]["time"]:
                v = keys[-1][channel]
            else:
                a, b = next((a, b) for a, b in zip(keys, keys[1:]) if a["time"] <= t <= b["time"])
                f = (t - a["time"]) / ((b["time"] - a["time"]) or 1)
                va, vb = a[channel], b[channel]
                v = [x + (y - x) * f for x, y in zip(va, vb)] if isinstance(va, list) else va + (vb - va) * f
            pose.setdefault(track["bone"], {})[channel] = v
    return pose


def rig(bones, x, y, px, pose=None, flip=False, hide=(), opacity=1.0):
    """The bone rig `bones` drawn with its origin at the panel's point (x, y), `px` pixels to a rig
    unit, in its rest pose changed by `pose` ({bone: {"position", "rotation", "scale"}}), mirrored
    when `flip`, without the bones named in `hide`. Bones are drawn as the game draws them: each at
    parent x translate x rotate x scale, its sprite stretched to its size about its pivot, lower
    `order` first and ties in listing order."""
    by_name = {b["name"]: b for b in bones}
    pose = pose or {}

    def local(b):
        p = dict(b, **pose.get(b["name"], {}))
        px_, py_ = p.get("position", [0, 0])
        sx, sy = p.get("scale", [1, 1])
        return f"translate({px_:.2f} {py_:.2f}) rotate({p.get('rotation', 0):.2f}) scale({sx:.3f} {sy:.3f})"

    def chain(b):
        out, seen = [], set()
        while b and b["name"] not in seen:
            seen.add(b["name"])
            out.insert(0, local(b))
            b = by_name.get(b.get("parent"))
        return " ".join(out)

    drawn = [b for b in bones if b.get("sprite") and b["name"] not in hide]
    drawn = sorted(enumerate(drawn), key=lambda ib: (ib[1].get("order", 0), ib[0]))
    body = []
    for _, b in drawn:
        w, h = b.get("size", [1, 1])
        pv = b.get("pivot", [0.5, 0.5])
        text = PARTS.get(b["sprite"]) or sprite_text(b["sprite"])
        body.append(f'<g transform="{chain(b)} scale(1 -1)">'
                    f'{embed(text, -pv[0] * w, -(1 - pv[1]) * h, w, h, stretch=True)}</g>')
    sx = -px if flip else px
    return f'<g transform="translate({x:.1f} {y:.1f}) scale({sx:.3f} {-px:.3f})" opacity="{opacity}">{"".join(body)}</g>'


def glow(x, y, r, color, strength=0.8, ident="glow"):
    """A soft round glow (no outline), as the game draws light."""
    gid = f"{ident}{int(x)}_{int(y)}_{int(r)}"
    return (f'<defs><radialGradient id="{gid}"><stop offset="0" stop-color="{color}" stop-opacity="{strength}"/>'
            f'<stop offset="1" stop-color="{color}" stop-opacity="0"/></radialGradient></defs>'
            f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#{gid})"/>')


def rays(x, y, color, count=16, r0=120, r1=900, width=70, opacity=0.18):
    """Sun-burst rays behind a reveal."""
    out = []
    for i in range(count):
        a = 2 * math.pi * i / count
        a0, a1 = a - width / 2 / r1, a + width / 2 / r1
        out.append(f'<path d="M{x + r0 * math.cos(a):.0f},{y + r0 * math.sin(a):.0f} '
                   f'L{x + r1 * math.cos(a0):.0f},{y + r1 * math.sin(a0):.0f} '
                   f'L{x + r1 * math.cos(a1):.0f},{y + r1 * math.sin(a1):.0f} Z" fill="{color}" opacity="{opacity}"/>')
    return "".join(out)


def versus(color_left, color_right):
    """The face-off's split: a zig-zag seam down the middle between two tinted halves."""
    seam = "M700,0 L610,200 L690,230 L580,470 L660,500 L560,720"
    return (f'<path d="M0,0 L700,0 L610,200 L690,230 L580,470 L660,500 L560,720 L0,720 Z" fill="{color_left}"/>'
            f'<path d="M700,0 L{W},0 L{W},{H} L560,720 L660,500 L580,470 L690,230 L610,200 Z" fill="{color_right}"/>'
            f'<path d="{seam}" fill="none" stroke="#FFF6B0" stroke-width="22" stroke-linejoin="round"/>'
            f'<path d="{seam}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')


def speed_lines(seed, y0, y1, color="#FFFFFF", opacity=0.5):
    rnd = random.Random(seed)
    out = []
    for _ in range(18):
        y = rnd.uniform(y0, y1)
        x = rnd.uniform(0, W - 200)
        length = rnd.uniform(80, 260)
        out.append(f'<path d="M{x:.0f},{y:.0f} L{x + length:.0f},{y:.0f}" fill="none" stroke="{color}" stroke-width="6" '
                   f'stroke-linecap="round" opacity="{opacity}"/>')
    return "".join(out)


# ---- palettes ------------------------------------------------------------------------------------

VIOLET = [(0, "#C9A8F5"), (0.45, "#8E5CD9"), (1, "#5A3196")]
MAGENTA = [(0, "#FFB8E8"), (0.5, "#E0409A"), (1, "#8E1A5E")]
SAND = [(0, "#FFF0C2"), (0.5, "#F2B95C"), (1, "#B86E2A")]
METAL = [(0, "#E4EAF4"), (0.5, "#A3B0C6"), (1, "#5E6B85")]
DARK_METAL = [(0, "#8C9BB3"), (0.6, "#4A5670"), (1, "#2E364A")]
TEAL_LIGHT = [(0, "#FFFFFF"), (0.35, "#A8FFF0"), (1, "#35E0C1")]
RED_LIGHT = [(0, "#FFFFFF"), (0.35, "#FFB0BC"), (1, "#FF4F6D")]
IRIS = [(0, "#FFE066"), (0.6, "#FF9F43"), (1, "#E0455A")]
EYE = [(0, "#FFFFFF"), (0.8, "#F2ECFF"), (1, "#D4C6F0")]


def eye(cx, cy, r, look=-0.35, brow=None):
    """A cartoon eye looking left: white, an orange iris, a pupil, two glints; `brow` is a
    (dx0, dy0, dx1, dy1) angry brow line relative to the centre."""
    ix, pr = cx + look * r, r * 0.5
    out = (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#eye)" stroke="{INK}" stroke-width="5"/>'
           f'<circle cx="{ix:.1f}" cy="{cy + r * 0.08:.1f}" r="{pr:.1f}" fill="url(#iris)" stroke="{INK}" stroke-width="3"/>'
           f'<circle cx="{ix - r * 0.08:.1f}" cy="{cy + r * 0.1:.1f}" r="{pr * 0.5:.1f}" fill="{INK}"/>'
           f'<circle cx="{ix - r * 0.22:.1f}" cy="{cy - r * 0.12:.1f}" r="{r * 0.14:.1f}" fill="#FFFFFF"/>')
    if brow:
        x0, y0, x1, y1 = brow
        out += (f'<path d="M{cx + x0},{cy + y0} Q{cx + (x0 + x1) / 2},{cy + min(y0, y1) - r * 0.25} {cx + x1},{cy + y1}" '
                f'fill="none" stroke="{INK}" stroke-width="{max(6, r * 0.32):.0f}" stroke-linecap="round"/>')
    return out


def teeth(x0, x1, y, size, down=True, color="#FFFFFF"):
    """A row of soft triangular teeth from x0 to x1 hanging from (or standing on) y."""
    n = max(2, int((x1 - x0) / size))
    step = (x1 - x0) / n
    d = [f"M{x0:.1f},{y}"]
    for i in range(n):
        a = x0 + i * step
        d.append(f"L{a + step / 2:.1f},{y + (size if down else -size):.1f} L{a + step:.1f},{y}")
    return f'<path d="{" ".join(d)} Z" fill="{color}" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>'


def rivets(points, r=5):
    return "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#E4EAF4" stroke="{INK}" stroke-width="2.5"/>'
                   for x, y in points)


# ---- world 2's boss: Sandshell, a shelled slug of the dunes ----------------------------------------
# It weaves along in front of Nuko spitting flies from its round mouth and firing the cannon on its
# shell; every so often it hides under the shell (the shield) and raises a sandstorm; with its shell
# broken it fights on with the brain underneath, which fires a laser.

def sandshell():
    part("boss2_body", 384, 256, "World 2 boss (Sandshell), bone \"body\": a violet slug facing left, eyes on "
         "stalks, the round mouth that spits its flies at about (40, 170). 6 x 4 world units, pivot at the centre.",
         "\n".join([rad("skin", VIOLET, cx=0.35, cy=0.3, r=0.8), rad("eye", EYE, cx=0.4, cy=0.35, r=0.7),
                    rad("iris", IRIS, cx=0.4, cy=0.4, r=0.6),
                    rad("mouth", [(0, "#FF8FA5"), (0.6, "#C2185B"), (1, "#5A0F36")], cx=0.45, cy=0.45, r=0.6)]),
         f"""  <path d="M104,112 Q86,70 74,38 M150,104 Q150,66 148,34" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>
  <path d="M104,112 Q86,70 74,38 M150,104 Q150,66 148,34" fill="none" stroke="#8E5CD9" stroke-width="8" stroke-linecap="round"/>
  <path d="M40,170 C36,116 84,86 150,90 C230,94 300,120 352,176 C380,208 372,246 326,248 L90,248 C52,248 42,214 40,170 Z" fill="url(#skin)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M70,228 C140,240 250,240 340,226" fill="none" stroke="#FFE3F0" stroke-width="10" stroke-linecap="round" stroke-opacity="0.45"/>
  {"".join(f'<path d="M{x},246 q8,10 16,0" fill="#6A3DB0" stroke="{INK}" stroke-width="3.5"/>' for x in range(96, 330, 34))}
  {"".join(f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.7:.0f}" fill="#6A3DB0" fill-opacity="0.5"/>' for x, y, r in [(230, 150, 14), (270, 196, 10), (190, 206, 12), (310, 190, 8)])}
  <ellipse cx="48" cy="172" rx="30" ry="34" fill="url(#mouth)" stroke="{INK}" stroke-width="6"/>
  <ellipse cx="44" cy="176" rx="14" ry="18" fill="#3A0A24"/>
  <path d="M96,112 Q140,100 176,118" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" stroke-opacity="0.55"/>
  {eye(74, 36, 24, brow=(-22, -30, 20, -22))}
  {eye(148, 32, 21, brow=(-18, -22, 20, -30))}""")

    spikes = "".join(f'<path d="M{x - 16},{y + 14} Q{x + dx},{y - 46} {x + 16},{y + 10} Z" fill="url(#spike)" '
                     f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
                     for x, y, dx in [(110, 66, -10), (170, 40, 0), (232, 60, 10)])
    part("boss2_shell", 288, 256, "World 2 boss, bone \"shell\" (Caparazon): a domed sand-gold shell of plates with "
         "magenta spikes; it covers the brain and breaks away when its health reaches its mark. 4.5 x 4 world "
         "units, pivot at the bottom centre (0.5 / 0.08).",
         "\n".join([rad("plate", SAND, cx=0.35, cy=0.25, r=0.85), lin("spike", MAGENTA),
                    lin("rim", [(0, "#E0A04A"), (1, "#8A4A1C")])]),
         f"""  {spikes}
  <path d="M18,228 C14,120 80,44 156,44 C232,44 278,124 272,228 Z" fill="url(#plate)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M60,222 C62,150 100,96 156,90 C210,96 240,150 236,222 M104,224 C108,176 128,142 156,138 C186,142 200,176 202,224 M156,46 L156,138" fill="none" stroke="#B86E2A" stroke-width="5" stroke-linecap="round"/>
  <path d="M60,120 L82,136 L72,158 M214,104 L200,126 L214,146" fill="none" stroke="#7A3E14" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>
  <rect x="8" y="214" width="274" height="30" rx="15" fill="url(#rim)" stroke="{INK}" stroke-width="5"/>
  {"".join(f'<circle cx="{x}" cy="229" r="5" fill="#FFE3A3" stroke="{INK}" stroke-width="2.5"/>' for x in range(34, 270, 36))}
  <path d="M64,108 Q96,66 146,58" fill="none" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" stroke-opacity="0.6"/>""")

    part("boss2_cannon", 192, 96, "World 2 boss, bone \"cannon\": the brass cannon on its shell, pointing left; the "
         "shots leave the muzzle at about (16, 48). 3 x 1.5 world units, pivot at its mount (0.85 / 0.5).",
         "\n".join([lin("brass", [(0, "#FFF0A8"), (0.5, "#E8B440"), (1, "#9A6414")]),
                    lin("band", [(0, "#FF8FB8"), (1, "#C2185B")])]),
         f"""  <path d="M44,22 L150,30 L150,66 L44,74 Z" fill="url(#brass)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <rect x="14" y="12" width="36" height="72" rx="12" fill="url(#brass)" stroke="{INK}" stroke-width="5"/>
  <ellipse cx="20" cy="48" rx="8" ry="24" fill="{INK}"/>
  <rect x="94" y="24" width="16" height="48" rx="5" fill="url(#band)" stroke="{INK}" stroke-width="3.5"/>
  <circle cx="160" cy="48" r="26" fill="url(#brass)" stroke="{INK}" stroke-width="5"/>
  <circle cx="160" cy="48" r="8" fill="#9A6414" stroke="{INK}" stroke-width="3"/>
  <path d="M54,32 L140,36" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-opacity="0.6"/>""")

    part("boss2_brain", 224, 160, "World 2 boss, bone \"brain\": the pink brain under its shell, with the glowing "
         "laser eye it fights with once the shell is broken (the beam leaves at about (30, 96)). 3.5 x 2.5 world "
         "units, pivot at the centre.",
         "\n".join([rad("brain", [(0, "#FFE0EC"), (0.55, "#FF8FB8"), (1, "#D0487E")], cx=0.35, cy=0.3, r=0.8),
                    rad("lens", RED_LIGHT, cx=0.4, cy=0.4, r=0.6)]),
         f"""  <path d="M40,120 C10,110 14,64 46,58 C46,24 96,12 116,34 C136,10 186,16 190,52 C222,58 222,110 196,124 C196,150 150,156 130,140 C110,160 62,156 60,136 C50,136 42,130 40,120 Z" fill="url(#brain)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M66,64 Q86,78 78,100 M116,40 Q106,70 124,86 Q142,100 130,124 M160,50 Q150,72 170,84 M176,104 Q160,112 164,128 M96,118 Q104,104 92,92" fill="none" stroke="#C2386E" stroke-width="5" stroke-linecap="round"/>
  <circle cx="36" cy="96" r="22" fill="url(#lens)" stroke="{INK}" stroke-width="5"/>
  <circle cx="30" cy="90" r="6" fill="#FFFFFF"/>
  <path d="M64,50 Q84,34 108,36" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" stroke-opacity="0.6"/>""")


# World units; the rig's origin is on the height it flies at, under its middle.
SANDSHELL_BONES = [
    {"name": "body", "position": [0, 2], "sprite": "boss2_body", "size": [6, 4], "order": 1},
    {"name": "brain", "parent": "body", "position": [1.3, 1.5], "sprite": "boss2_brain", "size": [3.5, 2.5],
     "order": 2},
    {"name": "shell", "parent": "body", "position": [1.3, 0.25], "sprite": "boss2_shell", "size": [4.5, 4],
     "pivot": [0.5, 0.08], "order": 3},
    {"name": "cannon", "parent": "shell", "position": [-1.7, 2.0], "rotation": -6, "sprite": "boss2_cannon",
     "size": [3, 1.5], "pivot": [0.85, 0.5], "order": 4},
]


# ---- world 3's boss: Gemtron, a robot with a diamond heart ---------------------------------------------
# It bobs along in front of Nuko and shoots from the diamond in its chest; shielded, it sends a
# lightning wall between two gadgets across his way.

def gemtron():
    part("boss3_body", 384, 352, "World 3 boss (Gemtron), bone \"body\": a round riveted robot facing left, one "
         "teal visor eye, an antenna, the socket of its diamond on the chest and a thruster below. 6 x 5.5 world "
         "units, pivot at the centre.",
         "\n".join([rad("hull", METAL, cx=0.35, cy=0.28, r=0.85), lin("visor", DARK_METAL),
                    rad("lamp", TEAL_LIGHT, cx=0.4, cy=0.4, r=0.6), lin("skirt", DARK_METAL)]),
         f"""  <path d="M190,40 L200,14" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>
  <circle cx="201" cy="14" r="11" fill="url(#lamp)" stroke="{INK}" stroke-width="4"/>
  <path d="M150,300 L236,300 L262,338 L124,338 Z" fill="url(#skirt)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M192,40 C300,40 360,110 356,190 C352,270 290,312 192,312 C94,312 30,270 28,190 C24,110 86,40 192,40 Z" fill="url(#hull)" stroke="{INK}" stroke-width="6"/>
  <path d="M44,136 C60,96 120,76 200,78 C262,80 300,100 320,130 L316,150 C290,126 250,114 196,114 C130,114 74,132 50,162 Z" fill="url(#visor)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <ellipse cx="96" cy="132" rx="34" ry="20" fill="url(#lamp)" stroke="{INK}" stroke-width="4"/>
  <ellipse cx="86" cy="128" rx="10" ry="6" fill="#FFFFFF"/>
  <path d="M54,104 L136,90" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>
  <circle cx="180" cy="222" r="50" fill="#3C465E" stroke="{INK}" stroke-width="6"/>
  <circle cx="180" cy="222" r="38" fill="none" stroke="#35E0C1" stroke-width="4" stroke-opacity="0.7"/>
  {rivets([(60, 200), (72, 246), (300, 200), (290, 248), (236, 290), (130, 292), (330, 160)])}
  <path d="M112,60 Q176,40 250,56" fill="none" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" stroke-opacity="0.6"/>""")

    part("boss3_diamond", 128, 160, "World 3 boss, bone \"diamond\": the teal diamond in its chest, the shots' start "
         "and what glows while it charges. Drawn 1.3 x 1.6 world units, pivot at the centre.",
         "\n".join([lin("gem", [(0, "#E8FFFB"), (0.45, "#5FF2D8"), (1, "#1FA5A0")], x1=0, y1=0, x2=1, y2=1)]),
         f"""  <path d="M64,8 L116,58 L64,152 L12,58 Z" fill="url(#gem)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M12,58 L116,58 M64,8 L44,58 L64,152 M64,8 L84,58 L64,152" fill="none" stroke="#1E7F8C" stroke-width="3" stroke-linejoin="round"/>
  <path d="M30,50 L52,24" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" stroke-opacity="0.8"/>""")

    part("boss3_arm", 128, 256, "World 3 boss, an arm bone (\"arm_front\", \"arm_back\"): a jointed metal arm with "
         "a pincer. 2 x 4 world units, pivot at the shoulder (top centre, 0.5 / 0.92).",
         "\n".join([lin("limb", METAL, x2=1, y2=0), lin("claw", MAGENTA)]),
         f"""  <path d="M64,20 L60,120 L70,196" fill="none" stroke="{INK}" stroke-width="30" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M64,20 L60,120 L70,196" fill="none" stroke="url(#limb)" stroke-width="19" stroke-linecap="round" stroke-linejoin="round"/>
  <circle cx="64" cy="20" r="17" fill="#A3B0C6" stroke="{INK}" stroke-width="5"/>
  <circle cx="60" cy="120" r="14" fill="#A3B0C6" stroke="{INK}" stroke-width="5"/>
  <path d="M70,196 C40,206 30,234 44,250 C50,232 62,222 74,220 Z M70,196 C100,206 110,234 96,250 C90,232 80,222 68,220 Z" fill="url(#claw)" stroke="{INK}" stroke-width="4.5" stroke-linejoin="round"/>
  <circle cx="60" cy="120" r="5" fill="#35E0C1"/>""")


GEMTRON_BONES = [
    {"name": "body", "position": [0, 2.75], "sprite": "boss3_body", "size": [6, 5.5], "order": 1},
    {"name": "arm_back", "parent": "body", "position": [1.6, -0.3], "rotation": -18, "sprite": "boss3_arm",
     "size": [2, 4], "pivot": [0.5, 0.92], "order": 0},
    {"name": "diamond", "parent": "body", "position": [-0.2, -0.75], "sprite": "boss3_diamond", "size": [1.3, 1.6],
     "order": 2},
    {"name": "arm_front", "parent": "body", "position": [-1.8, -0.4], "rotation": 16, "sprite": "boss3_arm",
     "size": [2, 4], "pivot": [0.5, 0.92], "order": 3},
]


# ---- world 3's last boss: the Robot King, a giant head ------------------------------------------------
# It waits in its arena, laughs, and fights in stages: four diamond gadgets around it, then a cannon
# that rises from its crown, then its jaw with swinging red diamonds, and at the end a laser.

def robot_king():
    spikes = "".join(f'<path d="M{x - 22},{y + 30} L{x},{y - 34} L{x + 22},{y + 30} Z" fill="url(#crown)" '
                     f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                     f'<circle cx="{x}" cy="{y - 34}" r="9" fill="url(#lamp)" stroke="{INK}" stroke-width="3"/>'
                     for x, y in [(220, 72), (320, 50), (420, 72)])
    part("boss3final_head", 640, 512, "World 3 last boss (the Robot King), bone \"head\": a giant riveted robot "
         "head facing left, a crown of three lit spikes, brows over two red eyes, cheek vents, open at the bottom "
         "for its jaw. 10 x 8 world units, pivot at the centre.",
         "\n".join([rad("hull", METAL, cx=0.35, cy=0.25, r=0.9), lin("crown", [(0, "#FFF09A"), (0.5, "#FFD93D"),
                                                                               (1, "#C98A00")]),
                    rad("lamp", TEAL_LIGHT, cx=0.4, cy=0.4, r=0.6), rad("eyeR", RED_LIGHT, cx=0.4, cy=0.4, r=0.6),
                    lin("socket", DARK_METAL)]),
         f"""  {spikes}
  <path d="M120,420 C70,360 50,260 80,190 C120,100 220,80 320,80 C430,80 530,110 570,200 C600,270 586,360 530,420 Z" fill="url(#hull)" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>
  <path d="M120,420 L530,420 L510,470 L140,470 Z" fill="url(#socket)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
  <rect x="120" y="200" width="140" height="96" rx="40" fill="url(#socket)" stroke="{INK}" stroke-width="6"/>
  <rect x="320" y="196" width="150" height="100" rx="42" fill="url(#socket)" stroke="{INK}" stroke-width="6"/>
  <ellipse cx="180" cy="250" rx="38" ry="30" fill="url(#eyeR)" stroke="{INK}" stroke-width="4"/>
  <ellipse cx="380" cy="248" rx="40" ry="32" fill="url(#eyeR)" stroke="{INK}" stroke-width="4"/>
  <circle cx="166" cy="240" r="9" fill="#FFFFFF"/><circle cx="366" cy="236" r="9" fill="#FFFFFF"/>
  <path d="M110,170 L270,196 M316,196 L480,160" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>
  <path d="M110,170 L270,196 M316,196 L480,160" stroke="#FF4F6D" stroke-width="9" stroke-linecap="round"/>
  {"".join(f'<rect x="{x}" y="{y}" width="46" height="10" rx="5" fill="#4A5670"/>' for x, y in [(500, 300), (500, 326), (500, 352)])}
  {rivets([(100, 230), (96, 330), (560, 230), (290, 120), (370, 120), (300, 380), (420, 390), (200, 390)], 7)}
  <path d="M150,140 Q260,96 380,104" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" stroke-opacity="0.55"/>""")

    part("boss3final_jaw", 448, 192, "World 3 last boss, bone \"jaw\": the heavy jaw with square teeth; it drops to "
         "attack and breaks after its hits. 7 x 3 world units, pivot at its hinge (0.8 / 0.8).",
         "\n".join([lin("jaw", METAL), lin("gum", [(0, "#FF8FA5"), (1, "#8E1A3E")])]),
         f"""  <path d="M20,30 L428,30 L400,150 C380,182 80,182 50,150 Z" fill="url(#jaw)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M44,40 L404,40 L396,70 L52,70 Z" fill="url(#gum)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
  {"".join(f'<rect x="{x}" y="20" width="34" height="40" rx="6" fill="#FFFFFF" stroke="{INK}" stroke-width="4"/>' for x in range(52, 400, 50))}
  {rivets([(90, 130), (224, 150), (358, 130)], 7)}
  <path d="M80,100 L370,100" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" stroke-opacity="0.5"/>""")

    part("boss3final_gadget", 128, 128, "World 3 last boss, a diamond gadget (ArtilugioBoss): a teal diamond in a "
         "riveted ring with two small thrusters; four float around the head and shoot. 2 x 2 world units, pivot "
         "at the centre.",
         "\n".join([lin("ring", METAL), lin("gem", [(0, "#E8FFFB"), (0.45, "#5FF2D8"), (1, "#1FA5A0")], x2=1)]),
         f"""  <path d="M20,96 L8,118 L34,108 Z M108,96 L120,118 L94,108 Z" fill="#FF7A2F" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>
  <circle cx="64" cy="62" r="50" fill="url(#ring)" stroke="{INK}" stroke-width="5"/>
  <circle cx="64" cy="62" r="34" fill="#3C465E" stroke="{INK}" stroke-width="4"/>
  <path d="M64,32 L88,62 L64,94 L40,62 Z" fill="url(#gem)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
  <path d="M52,46 L60,38" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>
  {rivets([(22, 62), (106, 62), (64, 18)], 4)}""")

    part("boss3final_cannon", 256, 128, "World 3 last boss, bone \"cannon\": the cannon that rises from behind its "
         "crown and sweeps its shots up and down, pointing left (muzzle at about (14, 50)). 4 x 2 world units, "
         "pivot at its base (0.75 / 0.3).",
         "\n".join([lin("barrel", DARK_METAL), lin("base", METAL)]),
         f"""  <path d="M140,80 L232,80 L246,122 L126,122 Z" fill="url(#base)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <rect x="30" y="26" width="170" height="48" rx="20" fill="url(#barrel)" stroke="{INK}" stroke-width="5"/>
  <rect x="8" y="18" width="40" height="64" rx="12" fill="url(#barrel)" stroke="{INK}" stroke-width="5"/>
  <ellipse cx="14" cy="50" rx="6" ry="20" fill="#FF4F6D"/>
  <circle cx="186" cy="64" r="26" fill="url(#base)" stroke="{INK}" stroke-width="5"/>
  <circle cx="186" cy="64" r="9" fill="#35E0C1" stroke="{INK}" stroke-width="3"/>
  <path d="M60,36 L180,36" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-opacity="0.5"/>""")

    part("boss3final_red_diamond", 96, 128, "World 3 last boss, a red diamond (DiamanteRojoBoss): a red gem hanging "
         "from a ring, that swings and shoots. 1.5 x 2 world units, pivot at its ring (0.5 / 0.92).",
         lin("gem", [(0, "#FFE0E6"), (0.45, "#FF4F6D"), (1, "#A3122E")], x2=1),
         f"""  <circle cx="48" cy="12" r="8" fill="none" stroke="{INK}" stroke-width="5"/>
  <path d="M48,22 L84,60 L48,122 L12,60 Z" fill="url(#gem)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M12,60 L84,60 M48,22 L36,60 L48,122 M48,22 L60,60 L48,122" fill="none" stroke="#A3122E" stroke-width="3"/>
  <path d="M26,54 L40,36" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>""")


ROBOT_KING_BONES = [
    {"name": "cannon", "parent": "head", "position": [0.8, 1.8], "sprite": "boss3final_cannon", "size": [4, 2],
     "pivot": [0.75, 0.3], "order": 0},
    {"name": "head", "position": [0, 5], "sprite": "boss3final_head", "size": [10, 8], "order": 1},
    {"name": "jaw", "parent": "head", "position": [2.0, -2.6], "sprite": "boss3final_jaw", "size": [7, 3],
     "pivot": [0.8, 0.8], "order": 2},
    {"name": "red_diamond_1", "parent": "head", "position": [-4.0, -1.8], "rotation": 8,
     "sprite": "boss3final_red_diamond", "size": [1.5, 2], "pivot": [0.5, 0.92], "order": 3},
    {"name": "red_diamond_2", "parent": "head", "position": [4.3, -1.6], "rotation": -6,
     "sprite": "boss3final_red_diamond", "size": [1.5, 2], "pivot": [0.5, 0.92], "order": 3},
] + [{"name": f"gadget_{i + 1}", "parent": "head", "position": p, "sprite": "boss3final_gadget", "size": [2, 2],
      "order": 4} for i, p in enumerate([[-6.5, 2.6], [-7.2, -1.2], [-5.6, -4.6], [6.2, 3.2]])]


# ---- world 4's boss: Glimmer, the phantom of the crystal nebula (an animated sprite) ------------------
# It bobs along in front of Nuko, fades out, comes back at another height and shoots; shielded, it
# marks target zones around him that explode.

def glimmer_frame(name, k, attack):
    """One frame: `k` (0 or 1) swings the tail and the arms; `attack` raises the arms and opens the mouth."""
    tail = "C250,250 300,300 280,318 C250,300 220,290 196,300" if k == 0 else \
        "C262,240 318,266 306,300 C270,292 232,294 196,300"
    arm_y = -52 if attack else (10 if k == 0 else 20)
    mouth = ('<path d="M96,186 Q128,230 168,192 Q132,206 96,186 Z" fill="#3A0A24" stroke="' + INK +
             '" stroke-width="4" stroke-linejoin="round"/>') if not attack else \
        ('<ellipse cx="132" cy="200" rx="36" ry="26" fill="#3A0A24" stroke="' + INK + '" stroke-width="4"/>'
         + teeth(102, 162, 180, 12))
    crystals = "".join(f'<path d="M{x - w},{y} L{x + lean},{y - h} L{x + w},{y} Z" fill="url(#crystal)" stroke="{INK}" '
                       f'stroke-width="4" stroke-linejoin="round"/>'
                       for x, y, w, h, lean in [(120, 70, 16, 60, -10), (156, 62, 20, 80, 4), (196, 76, 15, 56, 14)])
    eyes = ("".join(f'<ellipse cx="{x}" cy="142" rx="{rx}" ry="{rx * 1.25:.0f}" fill="url(#eyeGlow)" stroke="{INK}" '
                    f'stroke-width="4"/><circle cx="{x - 5}" cy="134" r="5" fill="#FFFFFF"/>'
                    for x, rx in [(104, 18), (160, 16)])
            + f'<path d="M82,112 L124,124 M140,122 L180,108" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>')
    arms = (f'<path d="M70,200 Q30,{200 + arm_y} 20,{186 + arm_y}" fill="none" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>'
            f'<path d="M70,200 Q30,{200 + arm_y} 20,{186 + arm_y}" fill="none" stroke="#B48AF0" stroke-width="12" stroke-linecap="round"/>'
            f'<path d="M220,206 Q256,{214 + arm_y} 266,{198 + arm_y}" fill="none" stroke="{INK}" stroke-width="20" stroke-linecap="round"/>'
            f'<path d="M220,206 Q256,{214 + arm_y} 266,{198 + arm_y}" fill="none" stroke="#9A6BE0" stroke-width="10" stroke-linecap="round"/>')
    what = "attacking: arms up, mouth open" if attack else f"floating, frame {k + 1}"
    return part(name, 320, 320, f"World 4 boss (Glimmer), a frame of its animated sprite, {what}: a violet phantom "
                f"with a crown of teal crystals and glowing magenta eyes, facing left. 5 x 5 world units, pivot at "
                f"the centre.",
                "\n".join([rad("ghost", [(0, "#E9D8FF", 0.97), (0.5, "#A77BEA", 0.94), (1, "#5A3196", 0.9)],
                               cx=0.35, cy=0.3, r=0.85),
                           lin("crystal", [(0, "#E8FFFB"), (0.5, "#5FF2D8"), (1, "#1FA5A0")], x2=1),
                           rad("eyeGlow", [(0, "#FFFFFF"), (0.35, "#FFB8F4"), (1, "#FF2FB4")], cx=0.45, cy=0.4, r=0.6)]),
                f"""  {crystals}
  {arms}
  <path d="M60,170 C56,100 100,64 150,64 C210,64 248,110 244,176 C242,226 226,270 196,300 {tail} C170,304 150,286 136,296 C110,300 84,280 80,256 C66,236 62,204 60,170 Z" fill="url(#ghost)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
  {eyes}
  {mouth}
  <path d="M92,92 Q120,74 160,74" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" stroke-opacity="0.6"/>""")


def glimmer():
    glimmer_frame("boss4_1", 0, False)
    glimmer_frame("boss4_2", 1, False)
    glimmer_frame("boss4_attack", 0, True)
    part("boss4_target", 192, 192, "World 4 boss's target zone (Blanco): a red ring and cross-hair with warning-"
         "yellow ticks; it fades in where the zone will explode. 3 x 3 world units, pivot at the centre.",
         rad("zone", [(0, "#FF4F6D", 0.1), (0.7, "#FF4F6D", 0.25), (1, "#FF4F6D", 0.5)]),
         f"""  <circle cx="96" cy="96" r="86" fill="url(#zone)" stroke="{INK}" stroke-width="6"/>
  <circle cx="96" cy="96" r="82" fill="none" stroke="#FF4F6D" stroke-width="8"/>
  <circle cx="96" cy="96" r="44" fill="none" stroke="#FFD93D" stroke-width="7" stroke-dasharray="18 12"/>
  <path d="M96,18 L96,58 M96,134 L96,174 M18,96 L58,96 M134,96 L174,96" stroke="#FF4F6D" stroke-width="9" stroke-linecap="round"/>
  <circle cx="96" cy="96" r="9" fill="#FFD93D" stroke="{INK}" stroke-width="3"/>""")


# The clips of its animated sprite: frames in turn.
GLIMMER_FRAMES = {"ClipBossCamina": ["boss4_1", "boss4_2"], "ClipBossAtaque": ["boss4_attack", "boss4_1"]}


# ---- the boss of the flight: the Tri-Cannon, three laser cannons on one frame -------------------------
# It travels ahead of Nuko's ship and fires its cannons in a fixed order; it cannot be hurt.

def tri_cannon():
    part("boss_interlude_rack", 192, 640, "The flight's boss (the Tri-Cannon), bone \"rack\": the tall riveted frame "
         "that carries the three cannons, with rocket pods on its back. 3 x 10 world units, pivot at the centre.",
         "\n".join([lin("frame", METAL, x2=1, y2=0), lin("pod", MAGENTA)]),
         f"""  {"".join(f'<path d="M140,{y - 30} L184,{y - 40} L184,{y + 40} L140,{y + 30} Z" fill="url(#pod)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>' for y in (120, 520))}
  <rect x="44" y="20" width="104" height="600" rx="40" fill="url(#frame)" stroke="{INK}" stroke-width="6"/>
  {"".join(f'<rect x="28" y="{y - 44}" width="80" height="88" rx="20" fill="#4A5670" stroke="{INK}" stroke-width="5"/>' for y in (108, 320, 532))}
  {rivets([(96, 52), (96, 214), (96, 426), (96, 588), (126, 320)], 6)}
  <path d="M68,60 L68,580" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" stroke-opacity="0.45"/>""")

    part("boss_interlude_cannon", 256, 128, "The flight's boss, a cannon bone (\"cannon_0\" to \"cannon_2\", "
         "ActivarLaserBoss): a laser cannon pointing left, its lens at the muzzle (about (20, 64)). 4 x 2 world "
         "units, pivot at its mount (0.85 / 0.5).",
         "\n".join([lin("barrel", METAL), lin("ring", MAGENTA), rad("lens", RED_LIGHT, cx=0.4, cy=0.4, r=0.6)]),
         f"""  <path d="M48,34 L220,22 L220,106 L48,94 Z" fill="url(#barrel)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  {"".join(f'<rect x="{x}" y="28" width="16" height="72" rx="5" fill="url(#ring)" stroke="{INK}" stroke-width="3.5"/>' for x in (96, 140))}
  <rect x="14" y="24" width="44" height="80" rx="14" fill="#4A5670" stroke="{INK}" stroke-width="5"/>
  <circle cx="24" cy="64" r="18" fill="url(#lens)" stroke="{INK}" stroke-width="4"/>
  <circle cx="220" cy="64" r="30" fill="#A3B0C6" stroke="{INK}" stroke-width="5"/>
  <path d="M70,38 L200,30" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-opacity="0.55"/>""")

    part("boss_interlude_beam", 512, 64, "The flight's boss, a cannon's laser beam: a white-hot core in a red glow, "
         "no outline; it runs left from the lens. 8 x 1 world units, pivot at its right end (1 / 0.5).",
         lin("beam", [(0, "#FF4F6D", 0), (0.25, "#FF4F6D", 0.7), (0.5, "#FFFFFF"), (0.75, "#FF4F6D", 0.7),
                      (1, "#FF4F6D", 0)]),
         """  <rect x="0" y="4" width="512" height="56" rx="28" fill="url(#beam)"/>
  <rect x="0" y="26" width="512" height="12" rx="6" fill="#FFFFFF"/>""")


TRI_CANNON_BONES = [
    {"name": "rack", "position": [0, 0], "sprite": "boss_interlude_rack", "size": [3, 10], "order": 1},
] + [{"name": f"cannon_{i}", "parent": "rack", "position": [-0.9, y], "sprite": "boss_interlude_cannon",
      "size": [4, 2], "pivot": [0.85, 0.5], "order": 2} for i, y in enumerate([3.3, 0, -3.3])] \
  + [{"name": f"beam_{i}", "parent": f"cannon_{i}", "position": [-3.3, 0], "sprite": "boss_interlude_beam",
      "size": [8, 1], "pivot": [1, 0.5], "order": 3} for i in range(3)]


# ---- the bosses in the panels ---------------------------------------------------------------------

def _smooth():
    r = smooth_rig(1)   # one rig unit a world unit, as Nivel103 places it under its scale
    clips = {c["name"]: c for c in r["clips"]}
    return {"bones": r["bones"], "poses": {"rest": pose_at(clips["stand"], 0.1), "wings": pose_at(clips["stand"], 0.2),
                                           "angry": pose_at(clips["stand2"], 0.06)}}


BOSSES = {}


def boss(key, x, y, px, mood="rest", flip=False, hide=(), opacity=1.0):
    """The boss `key` standing on the panel's point (x, y) (the height its fight tracks), `px`
    pixels to a world unit, in the pose `mood`."""
    b = BOSSES[key]
    if "frames" in b:   # an animated sprite: the frame of the mood, centred 2.5 units up
        name = b["frames"].get(mood, b["frames"]["rest"])
        return sprite(name, x, y - 2.5 * px, 5 * px, flip=flip, opacity=opacity, text=PARTS[name])
    return rig(b["bones"], x, y, px, b["poses"].get(mood), flip=flip, hide=hide, opacity=opacity)


def define_bosses():
    BOSSES["smooth"] = _smooth()
    BOSSES["sandshell"] = {"bones": SANDSHELL_BONES, "poses": {
        "rest": {}, "angry": {"cannon": {"rotation": 6}, "body": {"position": [0, 2.1], "rotation": -3}}}}
    BOSSES["gemtron"] = {"bones": GEMTRON_BONES, "poses": {
        "rest": {}, "angry": {"arm_front": {"rotation": -65}, "arm_back": {"rotation": -40}}}}
    BOSSES["king"] = {"bones": ROBOT_KING_BONES, "poses": {
        "rest": {"cannon": {"position": [0.8, 1.8]}},
        "angry": {"jaw": {"rotation": 14}, "cannon": {"position": [0.8, 4.6]},
                  "red_diamond_1": {"rotation": -14}, "red_diamond_2": {"rotation": 12}}}}
    BOSSES["glimmer"] = {"frames": {"rest": "boss4_1", "float": "boss4_2", "angry": "boss4_attack"}}
    BOSSES["tricannon"] = {"bones": TRI_CANNON_BONES, "poses": {"rest": {}, "angry": {}}}


# ---- the worlds' backdrops ---------------------------------------------------------------------

def sun(x, y, r, color="#FFE27A"):
    return glow(x, y, r * 2.2, "#FFF6B0", 0.7) + f'<circle cx="{x}" cy="{y}" r="{r}" fill="{color}" stroke="{INK}" stroke-width="7"/>'


def dunes(seed):
    return (hill("#F7D08A", "#C98A4A", 470, 60, seed) + hill("#EDB765", INK, 560, 50, seed + 1)
            + hill("#E09F4C", INK, 650, 30, seed + 2))


def sand_streaks(seed, opacity=0.55):
    return speed_lines(seed, 120, 620, "#FFF0C2", opacity)


def gear(x, y, r, teeth_n=10, color="#5E6B85", opacity=1.0):
    pts = []
    for i in range(teeth_n * 2):
        a0 = math.pi * i / teeth_n
        rr = r if i % 2 == 0 else r * 0.8
        for da in (-0.12, 0.12):
            a = a0 + da * math.pi / teeth_n * 2
            pts.append(f"{x + rr * math.cos(a):.1f},{y + rr * math.sin(a):.1f}")
    return (f'<g opacity="{opacity}"><polygon points="{" ".join(pts)}" fill="{color}" stroke="{INK}" stroke-width="5" '
            f'stroke-linejoin="round"/><circle cx="{x}" cy="{y}" r="{r * 0.3:.0f}" fill="#2E364A" stroke="{INK}" '
            f'stroke-width="4"/></g>')


def factory(seed, dark=False):
    """The Robot Works: chimneys and halls against a teal night, lit windows, pipes, a metal floor."""
    rnd = random.Random(seed)
    out = []
    x = 0
    while x < W:
        w, h = rnd.uniform(90, 170), rnd.uniform(160, 360)
        tone = "#2E364A" if dark else "#3C465E"
        out.append(f'<rect x="{x:.0f}" y="{560 - h:.0f}" width="{w:.0f}" height="{h + 20:.0f}" fill="{tone}" '
                   f'stroke="#1E2433" stroke-width="4"/>')
        for _ in range(3):
            wx, wy = x + rnd.uniform(12, w - 30), 560 - h + rnd.uniform(20, h - 40)
            out.append(f'<rect x="{wx:.0f}" y="{wy:.0f}" width="18" height="12" rx="3" fill="#35E0C1" opacity="0.8"/>')
        if rnd.random() < 0.5:
            out.append(f'<rect x="{x + w * 0.3:.0f}" y="{560 - h - 80:.0f}" width="26" height="90" fill="{tone}" '
                       f'stroke="#1E2433" stroke-width="4"/>')
        x += w + rnd.uniform(10, 40)
    out.append(f'<path d="M0,420 L{W},420" stroke="#4A5670" stroke-width="22"/>'
               f'<path d="M0,420 L{W},420" stroke="#7D8CA3" stroke-width="8" stroke-dasharray="30 50"/>')
    out.append(f'<rect x="-10" y="560" width="{W + 20}" height="180" fill="url(#floor)" stroke="{INK}" stroke-width="6"/>')
    out.append("".join(f'<path d="M{i * 110},566 L{i * 110 - 40},730" stroke="#2E364A" stroke-width="5"/>'
                       for i in range(1, 13)))
    return (f'<defs><linearGradient id="floor" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#A3B0C6"/>'
            f'<stop offset="1" stop-color="#4A5670"/></linearGradient></defs>' + "".join(out))


def crystals(seed, y=600, count=9, tall=220):
    rnd = random.Random(seed)
    out = []
    for i in range(count):
        x = i * W / (count - 1) + rnd.uniform(-40, 40)
        h, w = rnd.uniform(0.4, 1) * tall, rnd.uniform(30, 60)
        lean = rnd.uniform(-30, 30)
        out.append(f'<path d="M{x - w:.0f},{y} L{x + lean - w * 0.3:.0f},{y - h:.0f} L{x + lean + w * 0.3:.0f},{y - h - 20:.0f} '
                   f'L{x + w:.0f},{y} Z" fill="url(#crys)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    return (f'<defs><linearGradient id="crys" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#E8FFFB"/>'
            f'<stop offset="0.5" stop-color="#5FF2D8"/><stop offset="1" stop-color="#1FA5A0"/></linearGradient></defs>'
            + "".join(out))


def nebula_rock(y=600):
    return (f'<path d="M-10,{y} Q200,{y - 40} 420,{y - 10} Q700,{y + 20} 900,{y - 30} Q1100,{y - 50} {W + 10},{y - 10} '
            f'L{W + 10},{H + 10} L-10,{H + 10} Z" fill="#5A3196" stroke="{INK}" stroke-width="7"/>'
            f'<path d="M120,{y + 40} L200,{y + 70} L260,{y + 60} M640,{y + 30} L700,{y + 80} L800,{y + 70} '
            f'M980,{y + 20} L1040,{y + 60}" fill="none" stroke="#FF4FD8" stroke-width="7" stroke-linecap="round" '
            f'stroke-linejoin="round"/>')


def nebula_sky():
    return (sky("#1A0F3D", "#6A2F8C", "nebsky") + glow(900, 200, 420, "#FF4FD8", 0.35)
            + glow(260, 160, 300, "#35E0C1", 0.25) + stars(44, 90, 0, 520))


def stardust_pile(x, y, n=9, size=56, seed=0):
    rnd = random.Random(seed)
    out = []
    for i in range(n):
        row = int((math.sqrt(8 * i + 1) - 1) / 2)
        col = i - row * (row + 1) // 2
        px = x + (col - row / 2) * size * 0.8 + rnd.uniform(-6, 6)
        py = y - (3 - row) * size * 0.55
        out.append(sprite("stardust", px, py, size, rotate=rnd.uniform(-25, 25)))
    return "".join(out)


def trail(points, size=44):
    return "".join(sprite("stardust", x, y, size, rotate=15 * i) for i, (x, y) in enumerate(points))


# ---- the panels ------------------------------------------------------------------------------------
# Each intro: Nuko on his way, the boss in its lair, the boss close up, the two face to face.

def red_closeup(seed):
    return sky("#3D0A1E", "#A3123A", f"red{seed}") + rays(640, 360, "#FF8FA5", 18, 60, 1000, 90, 0.22)


def face_off(left, right, nuko_sprite, boss_key, bx, by, bpx, mood="angry", seed=0):
    return (versus(left, right) + rays(300, 380, "#FFFFFF", 12, 40, 700, 60, 0.12)
            + sprite(nuko_sprite, 300, 400, 300) + boss(boss_key, bx, by, bpx, mood)
            + sparkle(560, 130, 30) + sparkle(520, 600, 20, "#FFFFFF") + sparkle(760, 330, 16)
            + speed_lines(seed, 60, 680, "#FFFFFF", 0.25))


def intro_boss01():
    day = sky("#5FB8FF", "#CDEBFF", "day")
    panel("story_boss1_1", "The first boss's intro 1: Nuko flies over the green hills after a trail of stardust "
          "that leads to a dark wood.",
          day + sun(1100, 130, 60) + sprite("prop_cloud", 300, 120, 220) + sprite("prop_cloud", 780, 90, 160)
          + hill("#8FD16A", "#4FA85A", 470, 60, 11) + sprite("prop_dusk_tree", 1050, 420, 220)
          + sprite("prop_dusk_tree", 1180, 440, 200) + sprite("prop_dusk_tree", 930, 450, 170)
          + hill("#4FA85A", INK, 580, 40, 12)
          + trail([(520, 300), (620, 330), (720, 320), (820, 350), (900, 390)])
          + sprite("nuko_fly_1", 300, 300, 240) + glow(1060, 470, 120, "#2B1B3D", 0.5)
          + '<circle cx="1040" cy="468" r="7" fill="#FFE066"/><circle cx="1072" cy="464" r="7" fill="#FFE066"/>')

    lair = sky("#3A2466", "#8E5CD9", "lair")
    panel("story_boss1_2", "The first boss's intro 2: in a hollow of the hills, Smooth the beetle hovers over the "
          "stardust it has hoarded.",
          lair + rays(820, 330, "#FFE27A", 16, 80, 900, 80, 0.16) + stars(21, 40, 0, 300)
          + hill("#2F6B3A", INK, 520, 60, 13) + stardust_pile(820, 640, 10, 60, 3)
          + boss("smooth", 820, 580, 62) + glow(820, 610, 220, "#FFE27A", 0.25)
          + sprite("nuko_idle_1", 190, 540, 170) + sprite("prop_dusk_tree", 70, 500, 200))

    body = BOSSES["smooth"]
    panel("story_boss1_3", "The first boss's intro 3: Smooth close up, its huge eye glaring and a ball charging "
          "in its mouth.",
          red_closeup(1) + rig(body["bones"], 760, 1020, 150, body["poses"]["angry"])
          + sprite("boss1_ball", 760 - 2.4 * 150, 1020 - 2.9 * 150, 230) + glow(400, 585, 200, "#FF4FD8", 0.5)
          + sparkle(200, 160, 26, "#FFFFFF") + sparkle(1150, 120, 20))

    panel("story_boss1_4", "The first boss's intro 4: Nuko and Smooth face to face, the fight about to start.",
          face_off("#2BC4B8", "#6A3DB0", "nuko_fly_2", "smooth", 960, 560, 62, seed=4))


def intro_boss02():
    desert = sky("#FFB36B", "#FFE9A8", "desert")
    panel("story_boss2_1", "The desert boss's intro 1: Nuko walks the hot dunes of Sunny Dunes, sand blowing.",
          desert + sun(1000, 160, 80, "#FFF09A") + dunes(21) + sand_streaks(22)
          + sprite("nuko_sandwalk_1", 360, 520, 200) + trail([(600, 520), (700, 540), (800, 530)], 40)
          + sprite("enemy_mosquito_1", 1040, 420, 70, flip=True) + sprite("enemy_mosquito_2", 1120, 380, 60, flip=True))

    panel("story_boss2_2", "The desert boss's intro 2: Sandshell rises out of the sand in a swarm of flies.",
          sky("#E0703C", "#FFC27A", "dusk2") + rays(800, 380, "#FFF0C2", 16, 80, 900, 80, 0.2) + dunes(23)
          + boss("sandshell", 800, 600, 78) + stardust_pile(800, 700, 6, 50, 2)
          + "".join(sprite("enemy_mosquito_1" if i % 2 else "enemy_mosquito_2", 470 - 60 * i + 30 * (i % 2),
                           250 + 50 * math.sin(i * 1.7), 72, flip=True) for i in range(6))
          + sand_streaks(24, 0.4) + sprite("nuko_sandwalk_2", 170, 545, 150))

    panel("story_boss2_3", "The desert boss's intro 3: Sandshell close up, its cannon aimed and its mouth "
          "full of flies.",
          red_closeup(2) + boss("sandshell", 740, 860, 150, "angry")
          + "".join(sprite("enemy_mosquito_1", 210 + 70 * i, 520 - 50 * i + 20 * (i % 2), 70 + 8 * i, flip=True)
                    for i in range(4))
          + sparkle(1160, 110, 22, "#FFFFFF"))

    panel("story_boss2_4", "The desert boss's intro 4: Nuko and Sandshell face to face as the sandstorm starts.",
          face_off("#2BC4B8", "#B86E2A", "nuko_fly_1", "sandshell", 980, 600, 60, seed=5) + sand_streaks(25, 0.5))


def intro_boss03_01():
    night = sky("#0E2A3A", "#1F5C6E", "works")
    panel("story_boss3_1", "The robot boss's intro 1: Nuko flies through the Robot Works, chimneys and gears all "
          "around.",
          night + stars(31, 50, 0, 250, dim=True) + factory(31) + gear(1080, 260, 90, 12, "#4A5670", 0.9)
          + gear(960, 340, 50, 8, "#5E6B85") + trail([(560, 340), (660, 320), (760, 300)], 40)
          + sprite("nuko_fly_1", 330, 330, 230) + sprite("enemy_bit_1", 900, 500, 80, flip=True))

    panel("story_boss3_2", "The robot boss's intro 2: Gemtron waits in the furnace hall, its diamond glowing, a "
          "lightning wall crackling between two gadgets.",
          sky("#12202E", "#2E4A5A", "hall") + factory(32, dark=True) + rays(820, 360, "#35E0C1", 16, 80, 900, 80, 0.14)
          + lightning(470, 150, 470, 560, 33) + sprite("boss3final_gadget", 470, 130, 100, text=PARTS["boss3final_gadget"])
          + sprite("boss3final_gadget", 470, 560, 100, text=PARTS["boss3final_gadget"])
          + boss("gemtron", 860, 560, 72) + glow(860 - 0.2 * 72, 560 - 2 * 72, 110, "#35E0C1", 0.6)
          + sprite("nuko_idle_1", 180, 545, 160))

    panel("story_boss3_3", "The robot boss's intro 3: Gemtron close up, visor lit, diamond charging, claws open.",
          red_closeup(3) + boss("gemtron", 700, 800, 130, "angry") + glow(700 - 0.2 * 130, 800 - 2 * 130, 190, "#35E0C1", 0.55)
          + sparkle(180, 140, 24, "#FFFFFF") + sparkle(1120, 600, 18))

    panel("story_boss3_4", "The robot boss's intro 4: Nuko and Gemtron face to face across the lightning wall.",
          face_off("#2BC4B8", "#3C465E", "nuko_fly_2", "gemtron", 990, 620, 64, seed=6)
          + lightning(640, 40, 640, 680, 34))


def lightning(x0, y0, x1, y1, seed):
    rnd = random.Random(seed)
    pts = [(x0, y0)]
    n = 10
    for i in range(1, n):
        f = i / n
        pts.append((x0 + (x1 - x0) * f + rnd.uniform(-34, 34), y0 + (y1 - y0) * f))
    pts.append((x1, y1))
    d = "M" + " L".join(f"{x:.0f},{y:.0f}" for x, y in pts)
    return (glow((x0 + x1) / 2, (y0 + y1) / 2, max(abs(y1 - y0), abs(x1 - x0)) * 0.55, "#7DF9FF", 0.35)
            + f'<path d="{d}" fill="none" stroke="#7DF9FF" stroke-width="22" stroke-linejoin="round" opacity="0.6"/>'
            f'<path d="{d}" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linejoin="round"/>')


def intro_boss03_02():
    space = sky("#0B0B26", "#24205A", "space")
    panel("story_boss32_1", "The chase's intro 1: beaten, the robots flee the Robot Works into space with the "
          "stardust; Nuko's ship lifts off after them.",
          space + stars(41, 150) + sprite("planet_world3", 250, 620, 520)
          + ship(520, 300, 230, rotate=50) + speed_lines(42, 150, 450, "#FFF6B0", 0.3)
          + trail([(900, 160), (980, 140), (1060, 120), (1140, 110)], 36)
          + boss("tricannon", 1170, 250, 22, hide=("beam_0", "beam_1", "beam_2")))

    panel("story_boss32_2", "The chase's intro 2: the Tri-Cannon, three laser cannons on one frame, flies ahead "
          "guarding the stolen stardust.",
          space + stars(43, 130) + rays(860, 360, "#FF4F6D", 14, 80, 900, 80, 0.14)
          + boss("tricannon", 880, 360, 56, hide=("beam_0", "beam_1", "beam_2"))
          + "".join(glow(880 - 3.4 * 56, 360 - y * 56, 50, "#FF4F6D", 0.6) for y in (3.3, 0, -3.3))
          + stardust_pile(1100, 650, 6, 46, 4) + ship(220, 380, 170, rotate=90))

    panel("story_boss32_3", "The chase's intro 3: the three cannons close up, all charging at once.",
          red_closeup(4) + boss("tricannon", 900, 370, 76, hide=("beam_0", "beam_1", "beam_2"))
          + "".join(glow(900 - 3.4 * 76, 370 - y * 76, 110, "#FFE0E6", 0.8) for y in (3.3, 0, -3.3))
          + sparkle(200, 180, 26, "#FFFFFF"))

    panel("story_boss32_4", "The chase's intro 4: beams cross the sky and Nuko's ship dives between them.",
          space + stars(45, 150) + boss("tricannon", 1150, 360, 48, hide=("beam_1",))
          + ship(520, 400, 200, rotate=110) + speed_lines(46, 80, 660, "#FFFFFF", 0.2)
          + sparkle(300, 160, 22) + sparkle(780, 610, 18, "#FFFFFF"))


def intro_boss03_03():
    panel("story_boss33_1", "The final robot's intro 1: at the heart of the Robot Works a fortress looms, and "
          "Nuko flies at its gate.",
          sky("#2A0E2E", "#7A2E4A", "fort") + stars(51, 60, 0, 260, dim=True) + factory(51, dark=True)
          + f'<path d="M760,560 L760,200 L860,140 L960,200 L960,560 Z" fill="#2E364A" stroke="{INK}" stroke-width="7" '
            'stroke-linejoin="round"/><path d="M810,560 L810,380 Q860,330 910,380 L910,560 Z" fill="#120E2A" '
            f'stroke="{INK}" stroke-width="6"/>'
          + '<ellipse cx="840" cy="420" rx="12" ry="8" fill="#FF4F6D"/><ellipse cx="880" cy="420" rx="12" ry="8" fill="#FF4F6D"/>'
          + glow(860, 420, 90, "#FF4F6D", 0.45) + sprite("nuko_fly_1", 330, 330, 230)
          + gear(160, 150, 70, 10, "#4A5670", 0.7))

    panel("story_boss33_2", "The final robot's intro 2: the Robot King, a giant head, laughs in its arena, four "
          "diamond gadgets floating around it.",
          sky("#1A0F3D", "#5A2F6E", "arena") + rays(780, 330, "#FFD93D", 18, 100, 900, 80, 0.16)
          + factory(52, dark=True) + boss("king", 800, 660, 50) + sprite("nuko_idle_1", 150, 545, 150))

    panel("story_boss33_3", "The final robot's intro 3: the Robot King close up, jaw open in a laugh, the cannon "
          "rising from its crown.",
          red_closeup(5) + boss("king", 700, 780, 80, "angry")
          + "".join(glow(700 + dx * 80, 780 - (5 + dy) * 80, 100, "#FF4F6D", 0.5) for dx, dy in [(-2.19, 0.09), (0.94, 0.12)]))

    panel("story_boss33_4", "The final robot's intro 4: Nuko and the Robot King face to face, the red diamonds "
          "swinging.",
          face_off("#2BC4B8", "#7A2E4A", "nuko_fly_2", "king", 980, 610, 40, seed=7))


def intro_boss04():
    panel("story_boss4_1", "The last boss's intro 1: Nuko walks among the glowing crystals of the Crystal Nebula; "
          "it is far too quiet.",
          nebula_sky() + crystals(61, 600, 9, 260) + nebula_rock(600) + sprite("nuko_walk_1", 360, 525, 190)
          + boss("glimmer", 1020, 520, 50, opacity=0.25))

    panel("story_boss4_2", "The last boss's intro 2: Glimmer the phantom fades in between the crystals.",
          nebula_sky() + rays(820, 330, "#FF4FD8", 16, 80, 900, 80, 0.16) + crystals(62, 620, 7, 320)
          + nebula_rock(620) + boss("glimmer", 820, 540, 80, "float", opacity=0.85)
          + boss("glimmer", 1100, 360, 40, opacity=0.3) + sprite("nuko_idle_2", 180, 550, 150))

    panel("story_boss4_3", "The last boss's intro 3: Glimmer close up, arms raised, marking its targets.",
          red_closeup(6) + boss("glimmer", 720, 740, 130, "angry")
          + sprite("boss4_target", 220, 220, 150, text=PARTS["boss4_target"])
          + sprite("boss4_target", 1110, 540, 120, text=PARTS["boss4_target"]))

    panel("story_boss4_4", "The last boss's intro 4: Nuko and Glimmer face to face, target zones glowing around "
          "him.",
          face_off("#2BC4B8", "#5A3196", "nuko_fly_1", "glimmer", 980, 560, 70, seed=8)
          + sprite("boss4_target", 300, 170, 130, text=PARTS["boss4_target"])
          + sprite("boss4_target", 180, 560, 110, text=PARTS["boss4_target"]))


def main():
    sandshell()
    gemtron()
    robot_king()
    glimmer()
    tri_cannon()
    print("wrote " + ", ".join(f"assets/sprites/{n}.svg" for n in PARTS))
    define_bosses()
    intro_boss01()
    intro_boss02()
    intro_boss03_01()
    intro_boss03_02()
    intro_boss03_03()
    intro_boss04()


if __name__ == "__main__":
    main()
