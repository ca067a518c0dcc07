"""Moves `opacity` onto the paint of shapes that have only one paint.

librsvg draws an element with `opacity` below 1 into a scratch layer the size of the whole
picture and blends that layer back: about 0.4 ms for each such element of a 1280 x 720 picture,
even for a star two pixels wide. On a shape that is only filled (or only stroked) the same
translucency given as `fill-opacity` (or `stroke-opacity`) is drawn straight onto the picture:
the same pixels, but for a level of rounding at anti-aliased edges. A star field of 170 stars
rasterised in 89 ms that way and in 4 ms this way.

`cheap_opacity(text)` rewrites a self-closed shape (circle, ellipse, rect, path, polygon,
polyline, line) whose fill and stroke are known and only one of which paints; everything else is
left as it is: groups and embedded pictures (their children overlap), shapes that both fill and
stroke (the stroke would show the fill through), and whatever a style sheet, a class, a filter,
a mask, a clip or a marker might change. Paint a shape inherits is followed through its parents;
a file where a `use` brings its own presentation attributes is left whole.
"""
import re

SHAPES = {"circle", "ellipse", "rect", "path", "polygon", "polyline", "line"}
# Attributes that make the rewrite unsafe to reason about on this element.
UNSURE = {"style", "class", "filter", "mask", "clip-path", "marker-start", "marker-mid", "marker-end", "marker"}
INHERITED = ("fill", "stroke", "fill-opacity", "stroke-opacity")
# What a `use` may carry without changing the paint its copy inherits.
USE_PLAIN = {"id", "href", "xlink:href", "x", "y", "width", "height", "transform"}

_TOKEN = re.compile(r"<!--.*?-->|<!\[CDATA\[.*?\]\]>|<[?!].*?>|<(/?)([A-Za-z][\w:.-]*)((?:\s+[^\s=/>]+\s*=\s*"
                    r"(?:\"[^\"]*\"|'[^']*'))*)\s*(/?)>", re.S)
_ATTR = re.compile(r"(\s+)([^\s=/>]+)(\s*=\s*)(\"[^\"]*\"|'[^']*')")


def _attrs(text):
    return {m.group(2): m.group(4)[1:-1] for m in _ATTR.finditer(text)}


def _number(text):
    try:
        return float(text)
    except ValueError:
        return None


def _format(value):
    out = f"{value:.4f}".rstrip("0").rstrip(".")
    return out if out else "0"


def _paints(value):
    return value is not None and value.strip() != "none" and not value.strip().startswith("none ")


def _rewrite(attr_text, own, inherited):
    """The attributes of one shape with its opacity moved onto its one paint, or None."""
    if UNSURE & own.keys() or "opacity" not in own:
        return None
    opacity = _number(own["opacity"])
    if opacity is None or not 0 <= opacity < 1:
        return None
    paint = {k: own.get(k, inherited.get(k)) for k in INHERITED}
    fill = paint["fill"] if paint["fill"] is not None else "black"
    if own.get("_tag") == "line":
        fill = "none"  # a line has nothing to fill
    stroke = paint["stroke"]
    if _paints(fill) == _paints(stroke):
        return None  # both paint (they overlap) or neither does
    which = "fill-opacity" if _paints(fill) else "stroke-opacity"
    before = _number(paint[which]) if paint[which] is not None else 1.0
    if before is None:
        return None
    value = _format(min(1.0, max(0.0, before)) * opacity)

    out, done = [], False
    pos = 0
    for m in _ATTR.finditer(attr_text):
        out.append(attr_text[pos:m.start()])
        pos = m.end()
        name = m.group(2)
        if name == "opacity":
            if which not in own:
                out.append(f'{m.group(1)}{which}="{value}"')
                done = True
            continue
        if name == which:
            out.append(f'{m.group(1)}{which}="{value}"')
            done = True
            continue
        out.append(m.group(0))
    out.append(attr_text[pos:])
    return "".join(out) if done else None


def cheap_opacity(text):
    """`text` (an SVG document) with the opacity of every single-paint shape moved onto its paint."""
    if re.search(r"<style[\s>]", text):
        return text
    for m in _TOKEN.finditer(text):
        if m.group(2) == "use" and set(_attrs(m.group(3) or "")) - USE_PLAIN:
            return text

    out, pos = [], 0
    stack = [{}]  # the inherited paint at each open element
    for m in _TOKEN.finditer(text):
        closing, tag, attr_text, selfclosed = m.group(1), m.group(2), m.group(3) or "", m.group(4)
        if tag is None:
            continue
        if closing:
            if len(stack) > 1:
                stack.pop()
            continue
        own = _attrs(attr_text)
        if selfclosed and tag in SHAPES:
            new = _rewrite(attr_text, {**own, "_tag": tag}, stack[-1])
            if new is not None:
                out.append(text[pos:m.start(3)])
                out.append(new)
                pos = m.end(3)
        if not selfclosed:
            stack.append({**stack[-1], **{k: own[k] for k in INHERITED if k in own}})
    out.append(text[pos:])
    return "".join(out)
