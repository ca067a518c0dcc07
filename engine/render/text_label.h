#pragma once
// Text at an object: one or more lines ("\n" breaks a line), in a font family found through
// fontconfig (Dosis by default), with an optional outline drawn under it.
//
// A world-space label sits at its object's world position, seen through each camera, and
// takes part in visibility; `size` is the line's font size in world units when `sizeInWorld`
// is set, else in logical pixels (the same on screen at any camera zoom). A screen-space label
// (`screenSpace`) is drawn once over every camera, at its object's position read as logical
// pixels from the bottom-left corner of the 1280 x 720 screen, y up (as UI offsets are); its
// size is always in logical pixels. Either way
// the size is multiplied by the object's vertical scale, so a label can pulse with a scale
// tween. Rotation is not applied to text.

#include <string>
#include <vector>

#include "engine/render/render_system.h"

namespace eng {

class TextLabel : public Renderer {
public:
    std::string text;
    std::string font = "Dosis";
    FontWeight weight = FontWeight::Bold;
    float size = 32.f;
    bool sizeInWorld = false;
    Color color = Color::white();
    TextAlign align = TextAlign::Centre;
    TextVAlign valign = TextVAlign::Middle;
    bool screenSpace = false;
    float outline = 0.f;  // logical pixels; 0 for none
    Color outlineColor{0x2B / 255.f, 0x1B / 255.f, 0x3D / 255.f, 1.f};

    // The text's lines, split at '\n' ("Score \n42" is "Score " and "42"; a final '\n' makes
    // an empty last line).
    static std::vector<std::string> splitLines(const std::string& text);
    std::vector<std::string> lines() const { return splitLines(text); }

    bool inScreenSpace() const override { return screenSpace; }
    Rect2 worldBounds() const override;
    void draw(DrawContext& dc) override;
    // The style for a font size of `pixels` logical pixels.
    TextStyle style(float pixels) const;

    ENG_FIELDS(TextLabel, text, font, weight, size, sizeInWorld, color, align, valign, screenSpace, outline, outlineColor,
               sortingOrder)

private:
    // The block's size at a 64-pixel font, for the bounds (measuring opens the font).
    // What measured_ was measured for: kept strings, compared in place (no key built per call).
    mutable std::string measuredFont_, measuredText_;
    mutable FontWeight measuredWeight_ = FontWeight::Bold;
    mutable bool measuredOnce_ = false;
    mutable Vec2 measured_{};
};

}  // namespace eng
