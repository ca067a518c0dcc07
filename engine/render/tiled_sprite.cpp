/*
 * Covers a rectangle of the world with copies of one sprite, laid in rows from the top left. The
 * area follows the object's position and scale and also serves as the bounds.
 */
#include "engine/render/tiled_sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"

namespace eng {

Rect2 TiledSprite::area() const {
    Vec3 s = object().lossyScale();
    Vec2 full{std::fabs(size.x * s.x), std::fabs(size.y * s.y)};
    Vec3 p = object().position();
    Vec2 min{p.x - pivot.x * full.x, p.y - pivot.y * full.y};
    return {min, min + full};
}

void TiledSprite::draw(DrawContext& dc) {
    // Written as not greater than zero so that a NaN tile size is refused along with zero and
    // negative ones.
    if (!sprite || color.a <= 0 || !(tileSize.x > 0) || !(tileSize.y > 0)) return;
    Rect2 a = area();
    if (a.empty()) return;
    Vec3 s = object().lossyScale();
    Vec2 tile{std::fabs(tileSize.x * s.x), std::fabs(tileSize.y * s.y)};
    const float ppu = dc.pixelsPerUnit();
    // A pixel of overlap hides the seams that rounding would open between tiles.
    Vec2 px{tile.x * ppu + 1, tile.y * ppu + 1};
    // An area 5 wide with tiles of 2 takes 3 columns; the small amount taken off keeps a rounding
    // error above a whole number from adding another.
    const int cols = std::max(1, int(std::ceil(a.size().x / tile.x - 1e-4f)));
    const int rows = std::max(1, int(std::ceil(a.size().y / tile.y - 1e-4f)));
    const float z = object().position().z;
    for (int r = 0; r < rows; ++r) {
        const std::string& name = (r == 0 && topSprite) ? topSprite.name() : sprite.name();
        // World y is up, so row 0 hangs from the area's top edge and later rows go down.
        float cy = a.max.y - (r + 0.5f) * tile.y;
        for (int c = 0; c < cols; ++c) {
            float cx = a.min.x + (c + 0.5f) * tile.x;
            dc.drawSprite(name, dc.toScreen({cx, cy, z}), px, 0, color);
        }
    }
}

ENG_REGISTER(TiledSprite);

}  // namespace eng
