/*
 * Draws a polyline as separate segments on screen and reports the box it fills in the world.
 * worldPoints brings the points into world space for both draw and worldBounds, so the two agree
 * on where the line lies. Points lose their own z there; draw gives them all the object's.
 */
#include "engine/render/line_renderer.h"

#include <cmath>

#include "engine/core/object.h"

namespace eng {

ENG_REGISTER(LineRenderer);

std::vector<Vec2> LineRenderer::worldPoints() const {
    std::vector<Vec2> out;
    out.reserve(points.size());
    if (useWorldSpace) {
        for (auto& p : points) out.push_back(p.xy());
    } else {
        Affine2 m = object().worldMatrix();
        for (auto& p : points) out.push_back(m.apply(p.xy()));
    }
    return out;
}

Rect2 LineRenderer::worldBounds() const {
    if (points.empty()) return {};
    auto pts = worldPoints();
    Rect2 r{pts.front(), pts.front()};
    for (auto& p : pts) r = r.merged(p);
    float half = std::fabs(width) * 0.5f;
    return {r.min - Vec2{half, half}, r.max + Vec2{half, half}};
}

void LineRenderer::draw(DrawContext& dc) {
    if (points.size() < 2 || !(width > 0) || (color.a <= 0 && (!shadeToEnd || endColor.a <= 0))) return;
    auto pts = worldPoints();
    float z = object().position().z;
    std::vector<Vec2> screen;
    screen.reserve(pts.size());
    for (auto& p : pts) screen.push_back(dc.toScreen({p, z}));
    float px = width * dc.pixelsPerUnit();
    // The closing segment counts only from three points on; with two it would retrace the first.
    const std::size_t segments = screen.size() - 1 + (loop && screen.size() > 2 ? 1 : 0);
    // A segment's colour: the shade at its middle.
    auto shade = [&](std::size_t i) {
        // Two segments take the blend at 0.25 and 0.75, so neither end colour appears pure.
        return shadeToEnd ? lerp(color, endColor, (float(i) + 0.5f) / float(segments)) : color;
    };
    for (std::size_t i = 0; i + 1 < screen.size(); ++i) dc.drawLine(screen[i], screen[i + 1], px, shade(i));
    if (loop && screen.size() > 2) dc.drawLine(screen.back(), screen.front(), px, shade(segments - 1));
}

}  // namespace eng
