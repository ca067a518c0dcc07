"""The drawing kit of the story panels (story_art.py, boss_intro_art.py): the game's own sprites
placed and scaled into a panel, skies, hills, stars and sparkles, Nuko's ship, the panel's
rounded ink frame, and writing a panel as assets/sprites/<name>.svg (1280 x 720)."""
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


def sprite_text(name):
    """The SVG text of the game's sprite `name` (assets/sprites/<name>.svg)."""
    with open(source(f"assets/sprites/{name}.svg"), encoding="utf-8") as f:
        return f.read()


def embed(text, x, y, w, h, stretch=False):
    """The drawing of the SVG `text` fitted into the box (x, y, w, h) of the panel (top-left
    corner and size), stretched to fill it when `stretch` (as the game draws a sprite). Its ids are made unique so that two drawings of one panel never share a
    gradient by accident."""
    head = re.search(r"<svg[^>]*>", text)
    vb = [float(v) for v in re.search(r'viewBox="([^"]+)"', head.group(0)).group(1).split()]
    inner = text[head.end():text.rindex("</svg>")]
    inner = re.sub(r"<!--.*?-->", "", inner, flags=re.S)
    _uses[0] += 1
    p = f"u{_uses[0]}_"
    inner = re.sub(r'id="([^"]+)"', lambda m: f'id="{p}{m.group(1)}"', inner)
    inner = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{p}{m.group(1)})", inner)
    inner = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{p}{m.group(1)}"', inner)
    fit = ' preserveAspectRatio="none"' if stretch else ""
    return (f'<svg x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}"{fit} '
            f'viewBox="{" ".join(str(v) for v in vb)}">{inner}</svg>')


def aspect(text):
    """Height over width of the SVG `text`'s viewBox."""
    vb = [float(v) for v in re.search(r'viewBox="([^"]+)"', text).group(1).split()]
    return vb[3] / vb[2]


def sprite(name, x, y, size, flip=False, rotate=0, opacity=1.0, text=None):
    """The sprite `name` (or the SVG `text`) drawn `size` pixels wide (its own aspect), its
    centre at (x, y)."""
    text = text or sprite_text(name)
    w = size
    h = size * aspect(text)
    t = f"translate({x:.1f} {y:.1f})"
    if rotate:
        t += f" rotate({rotate})"
    if flip:
        t += " scale(-1 1)"
    return f'<g transform="{t}" opacity="{opacity}">{embed(text, -w / 2, -h / 2, w, h)}</g>'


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
    # Everything inside the frame's rounded corners, so that a panel drawn small (the profile
    # screen's thumbnails) has round corners too.
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {H}" width="{W}" height="{H}">\n'
            f'  <!-- {comment} Story panel, 1280 x 720. -->\n'
            f'<defs><clipPath id="page"><rect x="10" y="10" width="{W - 20}" height="{H - 20}" rx="28"/></clipPath></defs>'
            f'<g clip-path="url(#page)">{body}</g>{frame()}\n</svg>\n')
    write_file(f"assets/sprites/{name}.svg", text, quiet=True)
    print(f"wrote assets/sprites/{name}.svg")


def hill(color, edge, y, amp, seed):
    rnd = random.Random(seed)
    pts = [f"M0 {H}", f"L0 {y}"]
    for i in range(1, 9):
        pts.append(f"Q{i * 160 - 80} {y - amp * rnd.uniform(0.4, 1.2):.0f} {i * 160} {y + rnd.uniform(-20, 20):.0f}")
    pts.append(f"L{W} {H} Z")
    return f'<path d="{" ".join(pts)}" fill="{color}" stroke="{edge}" stroke-width="8" stroke-linejoin="round"/>'
