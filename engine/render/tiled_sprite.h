#pragma once
// A sprite repeated over an area of the world: ground, lava, walls. The area is `size` world
// units (times the object's scale), placed at the object by `pivot` like a SpriteRenderer's
// box; it is covered by tiles of `tileSize` world units, starting at its top-left corner. The
// top row may use its own sprite (`topSprite`: grass over soil). Rotation is not applied.

#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/render_system.h"

namespace eng {

class TiledSprite : public Renderer {
public:
    SpriteRef sprite;
    SpriteRef topSprite;  // none: the top row is like the others
    Vec2 size{4, 2};
    Vec2 tileSize{2, 2};
    Vec2 pivot{0.5f, 0.5f};
    Color color = Color::white();

    // The area in world units.
    Rect2 area() const;
    Rect2 worldBounds() const override { return area(); }
    void draw(DrawContext& dc) override;

    ENG_FIELDS(TiledSprite, sprite, topSprite, size, tileSize, pivot, color, sortingOrder)
};

}  // namespace eng
