#pragma once
// A sprite drawn in the world: an SVG from assets/sprites stretched over a box at its object.
//
// Size (world units, before the object's scale): both sides given, the box is that size; one
// side given (the other 0 or less), the other follows the sprite's aspect; neither, the box is
// the sprite's viewBox / 64 (the art scale, docs/art.md). The pivot is the point of the box
// that sits on the object's position and that the sprite turns about: (0.5, 0.5) the centre,
// (0.5, 0) the bottom centre (feet), in fractions of the box, y up.

#include <string>

#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/render_system.h"

namespace eng {

class SpriteRenderer : public Renderer {
public:
    SpriteRef sprite;
    Vec2 size{0, 0};
    Color color = Color::white();  // multiplied with the art, alpha too
    bool flipX = false;
    bool flipY = false;
    Vec2 pivot{0.5f, 0.5f};

    // The box in world units before the object's scale, after the size rules above.
    Vec2 worldSize() const;
    Rect2 worldBounds() const override;
    void draw(DrawContext& dc) override;

    ENG_FIELDS(SpriteRenderer, sprite, size, color, flipX, flipY, sortingOrder, pivot)

protected:
    // The sprite's own size in world units (viewBox / 64); 1 x 1 for a broken file.
    Vec2 nativeSize() const;
    // Called by draw() after the sprite was drawn over a box of `pixels` (logical pixels).
    virtual void drawnAt(DrawContext& dc, Vec2 pixels) {
        (void)dc;
        (void)pixels;
    }

private:
    // The box's centre and its two edge vectors (full width, full height) in world space.
    struct Placement {
        Vec2 centre, xAxis, yAxis;
        bool mirrored;
    };
    Placement place() const;

    mutable std::string nativeFor_;
    mutable Vec2 native_{1, 1};
};

}  // namespace eng
