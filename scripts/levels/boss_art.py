#!/usr/bin/env python3
"""Writes the art of world 1's boss fight into assets/sprites: the boss's bone-rig pieces (body,
wings, legs), its charging ball, its shield, the yellow light of its defeat, and the boss health
bar of the HUD with the boss's face beside it.

The boss, Smooth, is a big round violet beetle that flies along with Nuko, facing left towards
him: one huge eye under an angry brow, a wide mouth on the left where its balls charge, two
stubby horns, spotted wings and three spindly legs that hang and kick. The same flat style as the
rest of the game (docs/art.md): Ink outlines, one soft gradient lit from the upper left, one
highlight, round caps and joins; enemy violet and magenta. World art (64 units = 1 world unit);
the HUD pieces are screen art (1 unit = 1 logical pixel).

    python3 scripts/levels/boss_art.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "frontend"))

from menu_art import INK, WRITTEN, lin, rad, star_path, svg, write  # noqa: E402

VIOLET = [(0, "#C9A8F5"), (0.45, "#8E5CD9"), (1, "#5A3196")]


def body():
    """The body bone: 384 x 320 (6 x 5 units), pivot at the centre (192, 160)."""
    defs = "\n".join([
        rad("skin", VIOLET, cx=0.36, cy=0.3, r=0.75),
        rad("belly", [(0, "#FFE3F0"), (1, "#E9B8F0")], cx=0.4, cy=0.3, r=0.8),
        rad("mouth", [(0, "#FF8FA5"), (0.6, "#C2185B"), (1, "#6A0F3A")], cx=0.45, cy=0.4, r=0.7),
        rad("eye", [(0, "#FFFFFF"), (0.8, "#F2ECFF"), (1, "#D4C6F0")], cx=0.4, cy=0.35, r=0.7),
        rad("iris", [(0, "#FFE066"), (0.6, "#FF9F43"), (1, "#E0455A")], cx=0.4, cy=0.4, r=0.6),
        lin("horn", [(0, "#FFF3C4"), (1, "#E0B65A")]),
    ])
    spots = "".join(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#6A3DB0" fill-opacity="0.55"/>'
                    for x, y, rx, ry in [(262, 92, 20, 14), (300, 150, 14, 11), (246, 236, 18, 12), (318, 206, 10, 8)])
    body = f"""  <path d="M226,62 Q236,18 262,14 Q252,40 256,70 Z" fill="url(#horn)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M158,60 Q158,16 182,6 Q178,34 188,62 Z" fill="url(#horn)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M192,40 C290,34 366,92 366,168 C366,246 296,300 200,300 C118,300 44,262 30,196 C18,132 84,46 192,40 Z" fill="url(#skin)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
  {spots}
  <path d="M96,236 C128,280 214,290 270,262 C244,292 140,298 96,236 Z" fill="url(#belly)" fill-opacity="0.7"/>
  <path d="M30,176 C52,150 102,142 130,166 C126,206 96,240 58,238 C40,226 30,202 30,176 Z" fill="url(#mouth)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M40,168 L50,186 L60,164 L72,182 L84,158 L96,176 L108,156 L118,170" fill="#FFFFFF" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>
  <path d="M60,230 L66,214 L76,232 L86,216 L96,232" fill="#FFFFFF" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>
  <ellipse cx="86" cy="210" rx="16" ry="8" fill="#FF5C8A" stroke="{INK}" stroke-width="3"/>
  <ellipse cx="186" cy="130" rx="58" ry="54" fill="url(#eye)" stroke="{INK}" stroke-width="6"/>
  <circle cx="164" cy="136" r="28" fill="url(#iris)" stroke="{INK}" stroke-width="4"/>
  <circle cx="158" cy="138" r="14" fill="{INK}"/>
  <circle cx="150" cy="128" r="7" fill="#FFFFFF"/><circle cx="170" cy="148" r="3.5" fill="#FFFFFF"/>
  <path d="M118,74 Q180,52 246,96" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>
  <path d="M118,74 Q180,52 246,96" fill="none" stroke="#3E2470" stroke-width="8" stroke-linecap="round"/>
  <path d="M232,58 Q300,54 338,104" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" stroke-opacity="0.55"/>"""
    write("boss1_body", svg(384, 320, "World 1 boss (Smooth), bone \"body\": a round violet beetle facing left, one "
                                      "huge eye, a wide mouth where its balls charge (about (60, 200)), horns. 6 x 5 "
                                      "world units, pivot at the centre.", defs, body))


def wing():
    """A wing bone: 192 x 160 (3 x 2.5 units); pivot at its root, bottom right (0.85, 0.2)."""
    defs = "\n".join([
        lin("membrane", [(0, "#FFD6F5", 0.95), (0.6, "#F08BD8", 0.85), (1, "#B4509A", 0.85)], x1=1, y1=1, x2=0, y2=0),
    ])
    body = f"""  <path d="M166,130 C120,150 40,134 16,92 C2,64 18,30 52,24 C96,16 150,60 172,120 Z" fill="url(#membrane)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M166,126 Q110,86 40,50 M166,126 Q96,110 26,90 M166,126 Q130,70 100,30" fill="none" stroke="#8E3B80" stroke-width="3.5" stroke-linecap="round"/>
  <circle cx="70" cy="72" r="12" fill="#FFFFFF" fill-opacity="0.35"/>
  <circle cx="104" cy="108" r="8" fill="#FFFFFF" fill-opacity="0.3"/>
  <path d="M46,36 Q74,28 104,44" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-opacity="0.6"/>"""
    write("boss1_wing", svg(192, 160, "World 1 boss, a wing bone: a spotted pink membrane with violet veins. 3 x 2.5 "
                                      "world units, pivot at its root (the bottom right, 0.85 / 0.2).", defs, body))


def leg(name, comment, tone):
    """A leg bone: 64 x 160 (1 x 2.5 units), hanging down; pivot at the hip, top centre (0.5, 0.95)."""
    defs = "\n".join([
        lin("shin", [(0, tone[0]), (1, tone[1])], x2=1, y2=0),
    ])
    body = f"""  <path d="M32,8 Q44,50 30,80 Q18,110 34,136" fill="none" stroke="{INK}" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M32,8 Q44,50 30,80 Q18,110 34,136" fill="none" stroke="url(#shin)" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>
  <circle cx="30" cy="80" r="9" fill="{tone[0]}" stroke="{INK}" stroke-width="4"/>
  <path d="M34,136 Q20,150 14,154 M34,136 Q40,152 50,154" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>
  <path d="M34,136 Q20,150 14,154 M34,136 Q40,152 50,154" fill="none" stroke="#FFE066" stroke-width="3" stroke-linecap="round"/>
  <path d="M36,18 Q42,40 38,56" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" stroke-opacity="0.55"/>"""
    write(name, svg(64, 160, comment, defs, body))


def ball():
    defs = rad("core", [(0, "#FFFFFF"), (0.35, "#FFB8F4"), (0.7, "#FF4FD8", 0.9), (1, "#C21FB0", 0)])
    sparks = "".join(f'<path d="{star_path(x, y, r, r * 0.3, points=4)}" fill="#FFFFFF" fill-opacity="0.85"/>'
                     for x, y, r in [(30, 28, 7), (70, 34, 5), (62, 70, 6)])
    body = f"""  <circle cx="48" cy="48" r="47" fill="url(#core)"/>
  <circle cx="48" cy="48" r="20" fill="#FFFFFF" fill-opacity="0.85"/>
  {sparks}"""
    write("boss1_ball", svg(96, 96, "World 1 boss's ball: a magenta energy ball with a white core and sparks, glow "
                                    "only (no outline). Drawn 1.2 world units and grown while it charges.", defs, body))


def shield():
    defs = "\n".join([
        rad("bubble", [(0, "#7DF9FF", 0.05), (0.7, "#7DF9FF", 0.18), (0.92, "#B8FFFF", 0.55), (1, "#FFFFFF", 0.9)]),
    ])
    hexes = []
    for ring in range(0, 4):
        for k in range(max(1, ring * 6)):
            a = 2 * math.pi * k / max(1, ring * 6)
            x, y = 256 + ring * 62 * math.cos(a), 256 + ring * 62 * math.sin(a)
            pts = " ".join(f"{x + 30 * math.cos(math.pi / 3 * j + math.pi / 6):.1f},"
                           f"{y + 30 * math.sin(math.pi / 3 * j + math.pi / 6):.1f}" for j in range(6))
            hexes.append(f'<polygon points="{pts}" fill="none" stroke="#B8FFFF" stroke-width="3" stroke-opacity="0.35"/>')
    body = f"""  <clipPath id="inside"><circle cx="256" cy="256" r="240"/></clipPath>
  <circle cx="256" cy="256" r="248" fill="url(#bubble)"/>
  <g clip-path="url(#inside)">{"".join(hexes)}</g>
  <circle cx="256" cy="256" r="246" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-opacity="0.7"/>
  <path d="M96,150 Q140,70 236,48" fill="none" stroke="#FFFFFF" stroke-width="18" stroke-linecap="round" stroke-opacity="0.6"/>
  <circle cx="380" cy="120" r="10" fill="#FFFFFF" fill-opacity="0.7"/>"""
    write("boss1_shield", svg(512, 512, "World 1 boss's shield: a cyan bubble of hexagons with a bright rim and one "
                                        "highlight; it fades in over the boss (the sprite's alpha). Drawn 9 world units.",
                              defs, body))


def light():
    defs = rad("light", [(0, "#FFFFFF"), (0.2, "#FFF6B0"), (0.5, "#FFE066", 0.6), (1, "#FFC93C", 0)])
    rays = "".join(f'<path d="M256,256 L{256 + 250 * math.cos(a / 57.3):.1f},'
                   f'{256 + 250 * math.sin(a / 57.3):.1f}" stroke="#FFF6B0" stroke-width="22" '
                   f'stroke-linecap="round" stroke-opacity="0.25"/>' for a in range(0, 360, 30))
    body = f"""  {rays}
  <circle cx="256" cy="256" r="256" fill="url(#light)"/>"""
    write("boss_light", svg(512, 512, "The yellow light of a boss's defeat (LuzAmarilla): a white-hot core, a "
                                      "golden glow and soft rays, no outline. Drawn about 14 world units.", defs, body))


def smooth_rig(u):
    """Smooth's bone rig (a BoneRig component) in rig units, `u` of them to a world unit: the body
    6 x 5 units, hovering 3.5 over the height it tracks (Nuko's feet), wings behind and in front,
    three legs hanging below; the clips "stand", "stand2" and "die". Nivel103 places it, the boss
    intro draws it."""
    body_y = 3.5 * u
    bones = [
        {"name": "body", "position": [0, body_y], "sprite": "boss1_body", "size": [6 * u, 5 * u], "order": 2},
        {"name": "alaatras", "parent": "body", "position": [1.2 * u, 1.6 * u], "rotation": 10,
         "sprite": "boss1_wing", "size": [3 * u, 2.5 * u], "pivot": [0.85, 0.2], "order": 0},
        {"name": "pataizq01", "parent": "body", "position": [-0.4 * u, -1.9 * u], "rotation": -8,
         "sprite": "boss1_leg_back", "size": [1 * u, 2.5 * u], "pivot": [0.5, 0.95], "order": 1},
        {"name": "patader01", "parent": "body", "position": [-1.3 * u, -2.0 * u], "rotation": 6,
         "sprite": "boss1_leg_front", "size": [1 * u, 2.5 * u], "pivot": [0.5, 0.95], "order": 3},
        {"name": "patader02", "parent": "body", "position": [0.9 * u, -2.0 * u], "rotation": -4,
         "sprite": "boss1_leg_front", "size": [1 * u, 2.5 * u], "pivot": [0.5, 0.95], "order": 3},
        {"name": "aladelante", "parent": "body", "position": [0.6 * u, 1.9 * u], "rotation": -5,
         "sprite": "boss1_wing", "size": [3 * u, 2.5 * u], "pivot": [0.85, 0.2], "order": 4},
    ]

    def flap(period, up, down, n):
        keys = []
        for i in range(n + 1):
            keys.append({"time": round(i * period / 2, 3), "rotation": up if i % 2 else down})
        return keys

    def legs(period, swing):
        return [
            {"bone": "patader01", "keys": [{"time": 0, "rotation": 6}, {"time": period / 2, "rotation": 6 + swing},
                                           {"time": period, "rotation": 6}]},
            {"bone": "patader02", "keys": [{"time": 0, "rotation": -4}, {"time": period / 2, "rotation": -4 - swing},
                                           {"time": period, "rotation": -4}]},
            {"bone": "pataizq01", "keys": [{"time": 0, "rotation": -8 - swing / 2}, {"time": period / 2, "rotation": -8},
                                           {"time": period, "rotation": -8 - swing / 2}]},
        ]

    def bob(period, amount):
        return {"bone": "body", "keys": [{"time": 0, "position": [0, body_y]},
                                         {"time": period / 2, "position": [0, body_y + amount * u]},
                                         {"time": period, "position": [0, body_y]}]}

    clips = [
        # Phase 1: an easy hover, the wings beating four times a cycle.
        {"name": "stand", "loop": True, "length": 0.8, "tracks": [
            bob(0.8, 0.25), *legs(0.8, 10),
            {"bone": "aladelante", "keys": flap(0.2, 25, -10, 8)},
            {"bone": "alaatras", "keys": flap(0.2, 35, 0, 8)}]},
        # Phase 2 (from 250 health): angrier, faster wings, kicking legs, a lower crouch.
        {"name": "stand2", "loop": True, "length": 0.5, "tracks": [
            bob(0.5, 0.4), *legs(0.5, 24),
            {"bone": "aladelante", "keys": flap(0.125, 30, -15, 8)},
            {"bone": "alaatras", "keys": flap(0.125, 40, -5, 8)}]},
        # Beaten: it tips over nose down, the wings droop, the legs go limp.
        {"name": "die", "loop": False, "length": 1.6, "tracks": [
            {"bone": "body", "keys": [{"time": 0, "position": [0, body_y], "rotation": 0},
                                      {"time": 0.3, "position": [0, body_y + 0.4 * u], "rotation": -6},
                                      {"time": 1.6, "position": [0, body_y - 1.2 * u], "rotation": 24}]},
            {"bone": "aladelante", "keys": [{"time": 0, "rotation": 20}, {"time": 1.6, "rotation": -45}]},
            {"bone": "alaatras", "keys": [{"time": 0, "rotation": 30}, {"time": 1.6, "rotation": -30}]},
            {"bone": "patader01", "keys": [{"time": 0, "rotation": 6}, {"time": 1.6, "rotation": 40}]},
            {"bone": "patader02", "keys": [{"time": 0, "rotation": -4}, {"time": 1.6, "rotation": 30}]},
            {"bone": "pataizq01", "keys": [{"time": 0, "rotation": -8}, {"time": 1.6, "rotation": 35}]}]},
    ]
    return {"type": "BoneRig", "sortingOrder": 1, "defaultClip": "stand", "bones": bones, "clips": clips}


def chasm():
    shade = [(0, "#000000", 0.45), (0.2, "#000000", 0.0), (0.8, "#000000", 0.0), (1, "#000000", 0.45)]
    defs = "\n".join([lin("deep", [(0, "#4A2F66"), (0.35, "#2C1B40"), (1, "#120A1C")]),
                      lin("sides", shade, x2=1, y2=0)])
    body = f"""  <rect x="0" y="0" width="256" height="128" fill="url(#deep)"/>
  <rect x="0" y="0" width="256" height="128" fill="url(#sides)"/>
  <path d="M0,3 L256,3" stroke="{INK}" stroke-width="6"/>"""
    write("boss1_chasm", svg(256, 128, "The chasm of world 1's boss arena: a deep plum dark that falls away below the "
                             "grass, shaded in at its walls. Stretched over the gap (about 10 x 6 world units).",
                             defs, body))


def health_bar():
    track = f"""  <rect x="3" y="3" width="414" height="30" rx="15" fill="url(#groove)" stroke="{INK}" stroke-width="5"/>
  <path d="M18,11 L402,11" stroke="#000000" stroke-width="3" stroke-linecap="round" stroke-opacity="0.25"/>
  <path d="M20,27 L400,27" stroke="#8B6BC8" stroke-width="2" stroke-linecap="round" stroke-opacity="0.6"/>"""
    write("ui_boss_bar_track", svg(420, 36, "The boss health bar's groove (screen art); its charge is ui_boss_bar_fill.",
                                   lin("groove", [(0, "#1E1236"), (1, "#3C2766")]), track))
    fill = """  <rect x="8" y="8" width="404" height="20" rx="10" fill="url(#bar)"/>
  <path d="M18,13.5 L402,13.5" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" stroke-opacity="0.7"/>"""
    write("ui_boss_bar_fill", svg(420, 36, "The boss health bar's charge: magenta to red, same frame as the groove.",
                                  lin("bar", [(0, "#FFB8E8"), (0.5, "#FF4F9A"), (1, "#D81B4A")]), fill))
    defs = "\n".join([rad("skin", VIOLET, cx=0.36, cy=0.3, r=0.75),
                      rad("eye", [(0, "#FFFFFF"), (1, "#D4C6F0")], cx=0.4, cy=0.35, r=0.7)])
    icon = f"""  <path d="M40,16 Q44,4 52,4 Q48,12 50,20 Z" fill="#F6D68A" stroke="{INK}" stroke-width="3"/>
  <circle cx="34" cy="38" r="24" fill="url(#skin)" stroke="{INK}" stroke-width="4"/>
  <path d="M10,42 Q18,34 28,40 Q26,52 16,54 Z" fill="#C2185B" stroke="{INK}" stroke-width="3"/>
  <ellipse cx="36" cy="32" rx="11" ry="10" fill="url(#eye)" stroke="{INK}" stroke-width="3"/>
  <circle cx="32" cy="33" r="5" fill="{INK}"/><circle cx="30" cy="31" r="1.8" fill="#FFFFFF"/>
  <path d="M22,20 Q34,14 48,24" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>"""
    write("ui_boss_icon", svg(64, 64, "The boss's face beside its health bar (screen art).", defs, icon))


def main():
    body()
    wing()
    leg("boss1_leg_front", "World 1 boss, a near leg bone (\"patader01\", \"patader02\"): a spindly violet insect "
                           "leg with a yellow claw. 1 x 2.5 world units, pivot at the hip (top centre).",
        ("#B48AF0", "#6A3DB0"))
    leg("boss1_leg_back", "World 1 boss, the far leg bone (\"pataizq01\"), darker: 1 x 2.5 world units, pivot at the "
                          "hip (top centre).", ("#8E5CD9", "#4A2A82"))
    ball()
    shield()
    light()
    chasm()
    health_bar()
    print("wrote " + ", ".join(WRITTEN))


if __name__ == "__main__":
    main()
