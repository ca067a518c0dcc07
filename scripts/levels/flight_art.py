#!/usr/bin/env python3
"""Writes the art of the flight stages into assets/sprites: Nuko's ship (two frames of flight with
a flickering flame, two of the hit), the ring's halves unlit and lit and its aura, the speed
pickup, the flying star, the sparkle, and the three space backgrounds the stages scroll (far
stars, nebulae, planets passing).

The same flat style as the rest of the game (docs/art.md): Ink outlines, one soft gradient lit
from the upper left, one highlight, round caps and joins; glow as radial gradients without an
outline. World art: 64 units = 1 world unit, pivot at the centre. Backgrounds: 1 unit = 1
logical pixel, 720 high, tiled sideways. Plain paths, no font.

    python3 scripts/levels/flight_art.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "frontend"))

from menu_art import INK, WRITTEN, lin, rad, star_path, svg, write  # noqa: E402

# The hero's colours (docs/art.md): the suit's teal for the hull, the jet pack's orange band,
# the fur for Nuko in his dome, the jet flame.
HULL = [(0, "#7FF0E2"), (0.45, "#2BC4B8"), (1, "#1A8C88")]
HULL_HIT = [(0, "#FFB0B0"), (0.45, "#FF6A6A"), (1, "#C0304A")]
BAND = "#FF8C42"
FUR = [(0, "#FFC47A"), (0.6, "#FF9F43"), (1, "#EE7D22")]
GLASS = [(0, "#E8FBFF", 0.85), (1, "#7FC8F0", 0.55)]


def flame(length, cx, cy):
    """The engine's flame, pointing left from (cx, cy): a glow and a core, `length` long."""
    return (f'<ellipse cx="{cx - length * 0.45:.1f}" cy="{cy}" rx="{length * 0.6:.1f}" ry="{length * 0.3:.1f}" '
            f'fill="url(#flameGlow)"/>'
            f'<path d="M{cx},{cy - 13} C{cx - length * 0.4:.1f},{cy - 12} {cx - length * 0.8:.1f},{cy - 5} '
            f'{cx - length:.1f},{cy} C{cx - length * 0.8:.1f},{cy + 5} {cx - length * 0.4:.1f},{cy + 12} {cx},{cy + 13} Z" '
            f'fill="url(#flame)"/>'
            f'<path d="M{cx},{cy - 6} C{cx - length * 0.3:.1f},{cy - 5} {cx - length * 0.5:.1f},{cy - 2} '
            f'{cx - length * 0.6:.1f},{cy} C{cx - length * 0.5:.1f},{cy + 2} {cx - length * 0.3:.1f},{cy + 5} {cx},{cy + 6} Z" '
            f'fill="#FFFBE0"/>')


def ship(name, frame, hit):
    """Nuko in his ship, facing right, 4 x 2.25 world units (256 x 144), the pivot at its middle."""
    w, h = 256, 144
    hull = HULL_HIT if hit else HULL
    defs = "\n".join([
        lin("hull", hull, 0.2, 0, 0.6, 1),
        rad("fur", FUR, 0.35, 0.3, 0.7),
        lin("glass", GLASS, 0.2, 0, 0.7, 1),
        lin("wing", [(0, "#FFB36B"), (1, "#F06A28")], 0, 0, 0.4, 1),
        rad("flame", [(0, "#FFF6B0"), (0.5, "#FFC93C"), (1, "#FF7A2F", 0.9)], 0.9, 0.5, 0.9),
        rad("flameGlow", [(0, "#FFC93C", 0.55), (1, "#FF7A2F", 0)]),
        rad("flash", [(0, "#FFFFFF", 0.8), (1, "#FFFFFF", 0)]),
    ])
    length = [56, 44][frame - 1] if not hit else [30, 22][frame - 1]
    body = [
        flame(length, 70, 80),
        # The lower fin, behind the hull.
        f'<path d="M96,96 L72,126 C70,130 76,132 80,130 L128,104 Z" fill="url(#wing)" stroke="{INK}" '
        f'stroke-width="5" stroke-linejoin="round"/>',
        # The hull: a round-nosed pod.
        f'<path d="M70,60 C70,48 96,44 130,44 C178,44 214,56 232,74 C236,78 236,84 232,88 C214,104 178,112 130,112 '
        f'C96,112 70,106 70,96 Z" fill="url(#hull)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>',
        # The orange band and the engine's nozzle.
        f'<path d="M112,46 C108,66 108,92 112,110" fill="none" stroke="{BAND}" stroke-width="10" '
        f'stroke-linecap="round"/>',
        f'<path d="M112,46 C108,66 108,92 112,110" fill="none" stroke="{INK}" stroke-width="2.5" '
        f'stroke-linecap="round" stroke-dasharray="0 0"/>',
        f'<rect x="58" y="64" width="18" height="32" rx="6" fill="#4A5670" stroke="{INK}" stroke-width="4.5"/>',
        # Nuko under the dome: his orange head and an ear.
        f'<path d="M150,46 L156,26 L166,42 Z" fill="#FF9F43" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
        f'<path d="M176,44 L186,26 L190,46 Z" fill="#FF9F43" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
        f'<circle cx="172" cy="56" r="20" fill="url(#fur)" stroke="{INK}" stroke-width="4.5"/>',
        f'<ellipse cx="180" cy="62" rx="9" ry="6" fill="#FFE8C7"/>',
        f'<circle cx="176" cy="52" r="3.6" fill="{INK}"/><circle cx="188" cy="52" r="3.6" fill="{INK}"/>'
        f'<circle cx="177.2" cy="50.8" r="1.3" fill="#FFFFFF"/><circle cx="189.2" cy="50.8" r="1.3" fill="#FFFFFF"/>',
        f'<circle cx="184" cy="60" r="2.4" fill="#FF5C8A"/>',
        f'<path d="M154,46 C154,24 196,20 204,46 C206,56 202,64 196,68 L150,68 C148,62 150,52 154,46 Z" '
        f'fill="url(#glass)" stroke="{INK}" stroke-width="4.5" stroke-linejoin="round"/>',
        f'<path d="M162,36 C168,30 178,28 186,30" fill="none" stroke="#FFFFFF" stroke-width="4" '
        f'stroke-linecap="round" opacity="0.8"/>',
        # The upper fin, in front.
        f'<path d="M104,48 L86,20 C84,16 90,14 94,16 L138,46 Z" fill="url(#wing)" stroke="{INK}" '
        f'stroke-width="5" stroke-linejoin="round"/>',
        # Portholes and the hull's highlight.
        f'<circle cx="136" cy="84" r="7" fill="#1E2247" stroke="{INK}" stroke-width="3.5"/>'
        f'<circle cx="134" cy="82" r="2.2" fill="#7DF9FF"/>',
        f'<path d="M126,54 C150,50 188,52 210,62" fill="none" stroke="#FFFFFF" stroke-width="5" '
        f'stroke-linecap="round" opacity="0.55"/>',
    ]
    if hit:
        # Dented and flashing: a white burst on the nose and stars of the knock.
        body.append('<circle cx="214" cy="80" r="40" fill="url(#flash)"/>')
        for (x, y, r) in ([(222, 36, 10), (238, 110, 8)] if frame == 1 else [(228, 30, 8), (244, 104, 10)]):
            body.append(f'<path d="{star_path(x, y, r, r * 0.45)}" fill="#FFE066" stroke="{INK}" stroke-width="2.5" '
                        f'stroke-linejoin="round"/>')
    comment = (f"Nuko's ship, {'hit' if hit else 'flying'}, frame {frame} of 2: a teal pod with orange fins, "
               f"Nuko in its dome. 4 x 2.25 world units.")
    write(name, svg(w, h, comment, defs, "\n".join("  " + b for b in body)))


def ring_half(name, lit, side):
    """One half of a ring seen from the side, 2 x 7 world units (128 x 448): the back half (left,
    behind the ship) or the front half (right, in front of it). Lit, it glows gold."""
    w, h = 128, 448
    base = [(0, "#FFF7B8"), (0.5, "#FFD93D"), (1, "#F5A300")] if lit else [(0, "#B6FFF8"), (0.5, "#35D8E0"),
                                                                          (1, "#1E8FA8")]
    glow = "#FFF3A0" if lit else "#7DF9FF"
    defs = "\n".join([lin("band", base, 0, 0, 1, 1), rad("glow", [(0, glow, 0.7 if lit else 0.3), (1, glow, 0)])])
    cx = 64
    if side == "back":
        d = f"M{cx},16 C{cx - 62},60 {cx - 62},388 {cx},432"
    else:
        d = f"M{cx},16 C{cx + 62},60 {cx + 62},388 {cx},432"
    body = [
        f'<ellipse cx="{cx}" cy="224" rx="60" ry="220" fill="url(#glow)"/>',
        f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="34" stroke-linecap="round"/>',
        f'<path d="{d}" fill="none" stroke="url(#band)" stroke-width="24" stroke-linecap="round"/>',
        f'<path d="{d}" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.5" '
        f'stroke-dasharray="60 50"/>',
    ]
    comment = (f"A ring of the flight stages, its {side} half{' lit' if lit else ''}: "
               f"{'gold' if lit else 'teal'} band, 2 x 7 world units.")
    write(name, svg(w, h, comment, defs, "\n".join("  " + b for b in body)))


def ring_aura():
    defs = rad("aura", [(0, "#FFFFFF", 0.0), (0.5, "#FFF3A0", 0.4), (0.78, "#FFD93D", 0.9), (1, "#FFD93D", 0)])
    write("ring_aura", svg(256, 512, "The aura round a ring during its boost (white, tinted by the game). "
                                     "4 x 8 world units.", defs, '  <ellipse cx="128" cy="256" rx="126" ry="254" '
                                                                 'fill="url(#aura)"/>'))


def speed_item():
    defs = "\n".join([rad("orb", [(0, "#B6FFF8"), (0.55, "#35E0C1"), (1, "#1FA5A0")], 0.35, 0.3, 0.75),
                      rad("halo", [(0, "#7DF9FF", 0.6), (1, "#7DF9FF", 0)])])
    body = [
        '<circle cx="64" cy="64" r="62" fill="url(#halo)"/>',
        f'<circle cx="64" cy="64" r="38" fill="url(#orb)" stroke="{INK}" stroke-width="5"/>',
        # Two chevrons: faster.
        f'<path d="M48,46 L66,64 L48,82" fill="none" stroke="{INK}" stroke-width="13" stroke-linecap="round" '
        f'stroke-linejoin="round"/>',
        '<path d="M48,46 L66,64 L48,82" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" '
        'stroke-linejoin="round"/>',
        f'<path d="M66,46 L84,64 L66,82" fill="none" stroke="{INK}" stroke-width="13" stroke-linecap="round" '
        f'stroke-linejoin="round"/>',
        '<path d="M66,46 L84,64 L66,82" fill="none" stroke="#FFE066" stroke-width="7" stroke-linecap="round" '
        'stroke-linejoin="round"/>',
        '<path d="M42,44 C48,36 58,32 66,32" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" '
        'opacity="0.7"/>',
    ]
    write("item_speed", svg(128, 128, "The speed pickup of the flight stages: a teal orb with two chevrons. "
                                      "2 world units.", defs, "\n".join("  " + b for b in body)))


def flying_star():
    defs = "\n".join([lin("gold", [(0, "#FFF7B8"), (0.5, "#FFD93D"), (1, "#FFA912")], 0.2, 0, 0.8, 1),
                      rad("halo", [(0, "#FFF3A0", 0.7), (1, "#FFF3A0", 0)])])
    body = ['<circle cx="64" cy="64" r="62" fill="url(#halo)"/>',
            f'<path d="{star_path(64, 66, 44, 20)}" fill="url(#gold)" stroke="#8A4B00" stroke-width="5" '
            f'stroke-linejoin="round"/>',
            '<path d="M48,52 C52,44 58,40 62,38" fill="none" stroke="#FFFFFF" stroke-width="4" '
            'stroke-linecap="round" opacity="0.75"/>']
    write("flight_star", svg(128, 128, "A ring's star, gold with a halo. 2 world units.", defs,
                             "\n".join("  " + b for b in body)))


def tiled(w, back, parts):
    """A background that tiles sideways: `back` (drawn wide enough to pass both edges) under the
    parts, and the parts again one tile to the left and to the right, so what crosses an edge
    comes in on the other side and the tiles meet without a seam."""
    return "\n".join(["  " + back, '  <g id="tile">', *("    " + p for p in parts), "  </g>",
                      f'  <use href="#tile" x="{-w}"/>', f'  <use href="#tile" x="{w}"/>'])


def fuel_can():
    """The HUD's fuel icon beside the bar (UI art: 1 unit = 1 logical pixel): an orange can."""
    defs = lin("can", [(0, "#FFB36B"), (0.5, "#FF8C42"), (1, "#F06A28")], 0.2, 0, 0.8, 1)
    body = [f'<path d="M10,14 L24,6 L34,6 L34,12 L30,14 L34,16 L34,36 C34,38 32,40 30,40 L12,40 C10,40 8,38 8,36 '
            f'L8,16 C8,15 9,14 10,14 Z" fill="url(#can)" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>',
            f'<path d="M14,22 L28,34 M28,22 L14,34" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>',
            '<path d="M12,19 L12,30" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round" opacity="0.6"/>']
    write("ui_fuel_can", svg(44, 44, "The fuel icon of the flight stages' HUD: an orange can.", defs,
                             "\n".join("  " + b for b in body)))


def background_far(rng):
    """Far stars: a deep-space gradient with many small stars, 1280 x 720, tiling."""
    defs = "\n".join([lin("space", [(0, "#0B0B26"), (0.6, "#17143E"), (1, "#26194F")]),
                      rad("tw", [(0, "#FFF6D0", 0.8), (1, "#FFF6D0", 0)])])
    body = []
    for _ in range(170):
        x, y = rng.uniform(0, 1280), rng.uniform(0, 720)
        r = rng.choice([1.2, 1.5, 1.8, 2.2])
        body.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r}" fill="#E8ECFF" opacity="{rng.uniform(0.45, 0.95):.2f}"/>')
    for _ in range(14):
        x, y = rng.uniform(30, 1250), rng.uniform(30, 690)
        body.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="9" fill="url(#tw)"/>'
                    f'<circle cx="{x:.1f}" cy="{y:.1f}" r="2.4" fill="#FFFFFF"/>')
    write("bg_space_far", svg(1280, 720, "Flight stages, far layer: deep space and small stars; tiles sideways.",
                              defs, tiled(1280, '<rect x="-80" width="1440" height="720" fill="url(#space)"/>', body)))


def background_nebula(rng, name, colours):
    """Nebula clouds: soft radial glows in the space accents, mostly transparent, 1920 x 720."""
    defs = "\n".join(rad(f"n{i}", [(0, c, 0.7), (0.5, c, 0.5), (1, c, 0)]) for i, c in enumerate(colours))
    body = []
    for k in range(7):
        i = k % len(colours)
        rx, ry = rng.uniform(150, 230), rng.uniform(90, 160)
        # Whole inside the tile, however it is turned: no seam where the tiles meet.
        x, y = rng.uniform(rx + 10, 1910 - rx), rng.uniform(120, 600)
        body.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rx:.0f}" ry="{ry:.0f}" fill="url(#n{i})" '
                    f'transform="rotate({rng.uniform(-25, 25):.0f} {x:.0f} {y:.0f})"/>')
    for _ in range(40):
        x, y = rng.uniform(0, 1920), rng.uniform(0, 720)
        body.append(f'<path d="{star_path(x, y, 5, 2, points=4, turn=-90)}" fill="#FFFFFF" '
                    f'opacity="{rng.uniform(0.6, 1):.2f}"/>')
    write(name, svg(1920, 720, "Flight stages, middle layer: nebulae and bright stars; tiles sideways.", defs,
                    tiled(1920, "", body)))


def planet(cx, cy, r, stops, ring=None, craters=(), bands=()):
    gid = f"p{cx}"
    d = [rad(gid, stops, 0.35, 0.3, 0.8),
         rad(f"{gid}glow", [(0, stops[1][1], 0.35), (1, stops[1][1], 0)])]
    b = [f'<circle cx="{cx}" cy="{cy}" r="{r * 1.35:.0f}" fill="url(#{gid}glow)"/>']
    if ring:
        b.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{r * 1.8:.0f}" ry="{r * 0.42:.0f}" fill="none" stroke="{ring}" '
                 f'stroke-width="{r * 0.16:.0f}" opacity="0.8" transform="rotate(-14 {cx} {cy})"/>')
    b.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#{gid})" stroke="#1E1A3E" stroke-width="3"/>')
    for (dx, dy, w, c) in bands:
        b.append(f'<path d="M{cx - r * 0.95:.0f},{cy + dy * r:.0f} C{cx - r * 0.3:.0f},{cy + (dy - 0.08) * r:.0f} '
                 f'{cx + r * 0.3:.0f},{cy + (dy + 0.08) * r:.0f} {cx + r * 0.95:.0f},{cy + dy * r:.0f}" fill="none" '
                 f'stroke="{c}" stroke-width="{w * r:.0f}" stroke-linecap="round" opacity="0.55"/>')
    for (dx, dy, cr) in craters:
        b.append(f'<circle cx="{cx + dx * r:.0f}" cy="{cy + dy * r:.0f}" r="{cr * r:.0f}" fill="#000000" '
                 f'opacity="0.14"/>')
    b.append(f'<path d="M{cx - r * 0.6:.0f},{cy - r * 0.45:.0f} A{r * 0.75:.0f},{r * 0.75:.0f} 0 0 1 '
             f'{cx - r * 0.05:.0f},{cy - r * 0.75:.0f}" fill="none" stroke="#FFFFFF" stroke-width="{r * 0.07:.0f}" '
             f'stroke-linecap="round" opacity="0.5"/>')
    if ring:
        # The ring's near side passes in front of the planet.
        b.append(f'<path d="M{cx - r * 1.8:.0f},{cy} A{r * 1.8:.0f},{r * 0.42:.0f} 0 0 0 {cx + r * 1.8:.0f},{cy}" '
                 f'fill="none" stroke="{ring}" stroke-width="{r * 0.16:.0f}" opacity="0.9" '
                 f'transform="rotate(-14 {cx} {cy})"/>')
    return d, b


def background_planets(name, planets):
    """Planets passing: two or three planets far apart on a transparent strip, 2560 x 720."""
    defs, body = [], []
    for p in planets:
        d, b = planet(**p)
        defs += d
        body += b
    write(name, svg(2560, 720, "Flight stages, near layer: planets passing by; mostly transparent, tiles sideways.",
                    "\n".join(defs), tiled(2560, "", body)))


def main():
    rng = random.Random(18)
    for frame in (1, 2):
        ship(f"ship_{frame}", frame, False)
        ship(f"ship_hit_{frame}", frame, True)
    for lit in (False, True):
        for side in ("back", "front"):
            ring_half(f"ring_{side}{'_lit' if lit else ''}", lit, side)
    ring_aura()
    fuel_can()
    speed_item()
    flying_star()
    background_far(rng)
    background_nebula(rng, "bg_space_nebula", ["#7B3FA0", "#3A4FB0", "#C04FA0", "#35B8C8"])
    background_nebula(rng, "bg_space_nebula_warm", ["#C04FA0", "#FF8C42", "#7B3FA0", "#FFC93C"])
    background_planets("bg_space_planets_1", [
        dict(cx=600, cy=190, r=80, stops=[(0, "#C8F59A"), (0.55, "#7FDB5A"), (1, "#3A9A3C")],
             craters=[(0.3, 0.2, 0.16), (-0.2, 0.45, 0.1)]),
        dict(cx=1900, cy=540, r=100, stops=[(0, "#FFE3B0"), (0.55, "#F8D27A"), (1, "#D99A4E")],
             ring="#FFB36B", bands=[(0, 0.1, 0.12, "#D99A4E"), (0, 0.45, 0.08, "#B86B3F")]),
    ])
    background_planets("bg_space_planets_2", [
        dict(cx=500, cy=560, r=85, stops=[(0, "#FFE3B0"), (0.55, "#F8D27A"), (1, "#D99A4E")],
             bands=[(0, 0.1, 0.12, "#D99A4E")]),
        dict(cx=1600, cy=180, r=110, stops=[(0, "#DCE4F2"), (0.55, "#A9B6CC"), (1, "#4A5670")],
             ring="#35E0C1", craters=[(0.35, 0.3, 0.14), (-0.3, 0.1, 0.1)]),
        dict(cx=2350, cy=600, r=45, stops=[(0, "#F5B0E8"), (0.55, "#C04FA0"), (1, "#7B3FA0")]),
    ])
    print("wrote " + ", ".join(WRITTEN))


if __name__ == "__main__":
    main()
