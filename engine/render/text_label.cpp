/*
 * Draws a block of text at an object and works out the world rectangle it fills. Drawing and
 * measuring build their style in one place, so both see the same font, weight and alignment. The
 * bounds measure the text once at a fixed font size and scale the result, while drawing asks for
 * the real size in pixels.
 */
#include "engine/render/text_label.h"

#include <cmath>

#include "engine/core/object.h"

namespace eng {

ENG_REGISTER(TextLabel);

namespace {
constexpr float kMeasureSize = 64.f;
}

std::vector<std::string> TextLabel::splitLines(const std::string& text) { return splitTextLines(text); }

TextStyle TextLabel::style(float pixels) const {
    TextStyle s;
    s.family = font;
    s.pixelSize = pixels;
    s.weight = weight;
    s.color = color;
    s.align = align;
    s.valign = valign;
    s.outline = outline;
    s.outlineColor = outlineColor;
    return s;
}

Rect2 TextLabel::worldBounds() const {
    if (screenSpace || text.empty()) return {};
    RenderSystem& rs = world().system<RenderSystem>();
    // Measures again only when text, font or weight changed; size and scale are applied to the
    // kept result below.
    if (!measuredOnce_ || weight != measuredWeight_ || font != measuredFont_ || text != measuredText_) {
        measuredOnce_ = true;
        measuredWeight_ = weight;
        measuredFont_ = font;
        measuredText_ = text;
        DrawContext measure(rs, nullptr, 1.f);
        measured_ = measure.measureText(text, style(kMeasureSize));
    }
    float units = size * std::fabs(object().lossyScale().y);
    if (!sizeInWorld) {
        const Camera* cam = rs.mainCamera();
        // Turns pixels into world units; with no main camera, half the logical height counts as 5
        // units.
        units /= cam ? cam->pixelsPerUnit() : Camera::kLogicalHeight * 0.5f / 5.f;
    }
    // A block measured 128 wide at 64 pixels is 1 unit wide when units is 0.5.
    Vec2 block = measured_ * (units / kMeasureSize);
    Vec2 p = object().position().xy();
    float left = align == TextAlign::Left ? p.x : align == TextAlign::Centre ? p.x - block.x * 0.5f : p.x - block.x;
    // World y is up: a block hanging from its top anchor lies below it.
    float bottom = valign == TextVAlign::Top ? p.y - block.y : valign == TextVAlign::Middle ? p.y - block.y * 0.5f : p.y;
    return {{left, bottom}, {left + block.x, bottom + block.y}};
}

void TextLabel::draw(DrawContext& dc) {
    if (text.empty() || color.a <= 0) return;
    float scale = std::fabs(object().lossyScale().y);
    Vec3 pos = object().position();
    Vec2 anchor;
    float pixels = size * scale;
    if (screenSpace) {
        anchor = {pos.x, Camera::kLogicalHeight - pos.y};  // y up from the bottom-left, like UI offsets
    } else {
        anchor = dc.toScreen(pos);
        if (sizeInWorld) pixels *= dc.pixelsPerUnit();
    }
    // Text under one pixel high is skipped.
    if (pixels < 1.f) return;
    dc.drawText(text, anchor, style(pixels));
}

}  // namespace eng
