#include "engine/render/parallax_layer.h"

#include <cmath>

#include "engine/core/object.h"

namespace eng {

float ParallaxLayer::firstTileLeft(float cameraX, float pixelsPerUnit, float factor, float tileWidth) {
    if (!(tileWidth > 0)) return 0;
    float shift = std::fmod(cameraX * pixelsPerUnit * factor, tileWidth);
    if (shift < 0) shift += tileWidth;
    return -shift;
}

void ParallaxLayer::draw(DrawContext& dc) {
    const Camera* cam = dc.camera();
    if (!cam || !sprite) return;
    const float h = Camera::kLogicalHeight;
    const float w = h * dc.spriteAspect(sprite.name());
    if (!(w > 1)) return;
    const float y = h * 0.5f + offset.y;
    if (!tile) {
        dc.drawSprite(sprite.name(), {Camera::kLogicalWidth * 0.5f + offset.x, y}, {w, h}, 0, color);
        return;
    }
    // Tiles overlap by a pixel so that rounding never opens a seam.
    float left = firstTileLeft(cam->object().position().x, cam->pixelsPerUnit(), factor, w) + offset.x;
    while (left > 0) left -= w;
    for (float x = left; x < Camera::kLogicalWidth; x += w - 1)
        dc.drawSprite(sprite.name(), {x + w * 0.5f, y}, {w, h}, 0, color);
}

ENG_REGISTER(ParallaxLayer);

}  // namespace eng
