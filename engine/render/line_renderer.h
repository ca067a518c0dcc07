#pragma once
// A thick polyline through points, in world space or in the object's own space (then it moves,
// turns and scales with the object). Width is in world units; each segment is a quad with
// rounded joins, so a translucent line is a little denser where segments meet. With
// `shadeToEnd` the colour runs from `color` at the first point to `endColor` at the last, a
// segment at a time.

#include <vector>

#include "engine/core/serialize.h"
#include "engine/render/render_system.h"

namespace eng {

class LineRenderer : public Renderer {
public:
    std::vector<Vec3> points;
    float width = 0.1f;
    Color color = Color::white();
    bool useWorldSpace = true;
    bool loop = false;  // join the last point back to the first
    bool shadeToEnd = false;
    Color endColor = Color::white();

    // The points in world space.
    std::vector<Vec2> worldPoints() const;
    Rect2 worldBounds() const override;
    void draw(DrawContext& dc) override;

    ENG_FIELDS(LineRenderer, points, width, color, useWorldSpace, loop, shadeToEnd, endColor, sortingOrder)
};

}  // namespace eng
