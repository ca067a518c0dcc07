/*
 * Turns a sprite's size, pivot and flips into a box in the world, then into a screen position,
 * pixel size and angle for drawing. worldSize() settles the box, place() carries it through the
 * object's matrix, and worldBounds() and draw() both start from that placement, so the two agree.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/render/svg_raster.h"

namespace eng {

ENG_REGISTER(SpriteRenderer);

namespace {
constexpr float kArtUnitsPerWorldUnit = 64.f;
}

Vec2 SpriteRenderer::nativeSize() const {
    // The size is looked up again only when the sprite's name changes. An invalid one counts as 1
    // x 1, which keeps the divisions in worldSize() off zero.
    if (nativeFor_ != sprite.name()) {
        nativeFor_ = sprite.name();
        SvgSize s = world().system<RenderSystem>().svg().intrinsicSize(RenderSystem::spritePath(sprite.name()));
        native_ = s.valid() ? Vec2{float(s.w) / kArtUnitsPerWorldUnit, float(s.h) / kArtUnitsPerWorldUnit} : Vec2{1, 1};
    }
    return native_;
}

Vec2 SpriteRenderer::worldSize() const {
    if (size.x > 0 && size.y > 0) return size;
    Vec2 n = nativeSize();
    if (size.x > 0) return {size.x, size.x * n.y / n.x};
    if (size.y > 0) return {size.y * n.x / n.y, size.y};
    return n;
}

SpriteRenderer::Placement SpriteRenderer::place() const {
    Affine2 m = object().worldMatrix();
    Vec2 s = worldSize();
    Vec2 offset{(0.5f - pivot.x) * s.x, (0.5f - pivot.y) * s.y};
    // Flips mirror the box about the pivot: pivot x 0 and width 2 put the centre at +1, flipped at
    // -1.
    if (flipX) offset.x = -offset.x;
    if (flipY) offset.y = -offset.y;
    return {m.apply(offset), m.applyVector({s.x, 0}), m.applyVector({0, s.y}), m.determinant() < 0};
}

Rect2 SpriteRenderer::worldBounds() const {
    if (!sprite) return {};
    Placement p = place();
    Vec2 hx = p.xAxis * 0.5f, hy = p.yAxis * 0.5f;
    Vec2 half{std::fabs(hx.x) + std::fabs(hy.x), std::fabs(hx.y) + std::fabs(hy.y)};
    return Rect2::fromCentre(p.centre, half);
}

void SpriteRenderer::draw(DrawContext& dc) {
    if (!sprite || color.a <= 0) return;
    Placement p = place();
    float ppu = dc.pixelsPerUnit();
    Vec2 px{p.xAxis.length() * ppu, p.yAxis.length() * ppu};
    if (px.x < 0.25f || px.y < 0.25f) return;
    // World angles turn counter-clockwise with y up; on screen (y down) that is clockwise negative.
    float degrees = -std::atan2(p.xAxis.y, p.xAxis.x) * kRadToDeg;
    Vec2 centre = dc.toScreen({p.centre, object().position().z});
    // A mirrored transform is a half turn plus a vertical flip.
    dc.drawSprite(sprite.name(), centre, px, degrees, color, flipX, flipY != p.mirrored);
    drawnAt(dc, px);
}

}  // namespace eng
