/*
 * Draws a sprite scaled to the full logical height, once or as a row of tiles that shifts with the
 * camera. forEachTile works out the places and hands each to a callback, so draw and opaqueRows go
 * by the same tiles.
 */
#include "engine/render/parallax_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"

namespace eng {

float ParallaxLayer::firstTileLeft(float cameraX, float pixelsPerUnit, float factor, float tileWidth) {
    if (!(tileWidth > 0)) return 0;
    // fmod keeps the sign of the scroll. With tiles 300 wide, 500 gives 200 and a left edge at
    // -200; -500 gives -200, lifted to 100, so the edge is at -100.
    float shift = std::fmod(cameraX * pixelsPerUnit * factor, tileWidth);
    if (shift < 0) shift += tileWidth;
    return -shift;
}

template <class F> bool ParallaxLayer::forEachTile(DrawContext& dc, F f) {
    const Camera* cam = dc.camera();
    if (!cam || !sprite) return false;
    const float h = Camera::kLogicalHeight;
    const float w = h * dc.spriteAspect(sprite.name());
    // Tiles advance by w - 1, so a width of 1 or less would loop forever.
    if (!(w > 1)) return false;
    const float y = h * 0.5f + offset.y;
    if (!tile) {
        f(Vec2{Camera::kLogicalWidth * 0.5f + offset.x, y}, Vec2{w, h});
        return true;
    }
    // Tiles overlap by a pixel so that rounding never opens a seam.
    float left = firstTileLeft(cam->object().position().x, cam->pixelsPerUnit(), factor, w) + offset.x;
    while (left > 0) left -= w;
    for (float x = left; x < Camera::kLogicalWidth; x += w - 1) f(Vec2{x + w * 0.5f, y}, Vec2{w, h});
    return true;
}

void ParallaxLayer::draw(DrawContext& dc) {
    forEachTile(dc, [&](Vec2 centre, Vec2 size) { dc.drawSprite(sprite.name(), centre, size, 0, color); });
}

bool ParallaxLayer::opaqueRows(DrawContext& dc, int& y0, int& y1) {
    // The rows every tile fills with opaque pixels, if the tiles reach across the whole output.
    int top = 0, bottom = 0, reach = 0;
    bool first = true, whole = true;
    const bool any = forEachTile(dc, [&](Vec2 centre, Vec2 size) {
        DrawContext::PixelRect r = dc.spriteOpaqueRows(sprite.name(), centre, size, color);
        // Tiles come left to right, so one starting past reach leaves a gap.
        if (r.empty() || r.x0 > reach) {
            whole = false;
            return;
        }
        reach = std::max(reach, r.x1);
        // Only rows shared by all tiles count: 10 to 200 and 12 to 198 give 12 to 198.
        top = first ? r.y0 : std::max(top, r.y0);
        bottom = first ? r.y1 : std::min(bottom, r.y1);
        first = false;
    });
    if (!any || !whole || first || reach < dc.outputWidth() || bottom <= top) return false;
    y0 = top;
    y1 = bottom;
    return true;
}

ENG_REGISTER(ParallaxLayer);

}  // namespace eng
