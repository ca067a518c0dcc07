#pragma once
// A background layer that fills the view behind the world and scrolls slower than it.
//
// The layer's art is a screen-sized picture (1 viewBox unit = 1 logical pixel, scaled to the
// screen height) tiled side by side. Seen through a camera at world x, it is shifted left by
// x * pixelsPerUnit * `factor` pixels: 0 stands still (the sky), 1 moves with the world, values
// in between give depth. `offset` (logical pixels, y down) nudges it. It is drawn with each
// camera, so give it a low sortingOrder to keep it behind the playfield. It never becomes
// visible or invisible: it has no place in the world.

#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/render_system.h"

namespace eng {

class ParallaxLayer : public Renderer {
public:
    SpriteRef sprite;
    float factor = 0.5f;
    bool tile = true;       // repeat sideways; off draws one copy centred on the screen
    Vec2 offset{0, 0};
    Color color = Color::white();

    void draw(DrawContext& dc) override;
    bool opaqueRows(DrawContext& dc, int& y0, int& y1) override;
    // The left edge (logical pixels) of the tile that covers x = 0, for a camera at `cameraX`.
    static float firstTileLeft(float cameraX, float pixelsPerUnit, float factor, float tileWidth);

    ENG_FIELDS(ParallaxLayer, sprite, factor, tile, offset, color, sortingOrder)

private:
    // Calls f(centre, size) for each copy drawn through dc's camera (logical pixels); false
    // when nothing is drawn.
    template <class F> bool forEachTile(DrawContext& dc, F f);
};

}  // namespace eng
