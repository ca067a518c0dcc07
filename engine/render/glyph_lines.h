#pragma once
// Lines of text put together from kept glyphs, so that text whose content changes (a score, a
// timer) costs no layout allocation and no new picture per change.
//
// A line is shaped by HarfBuzz exactly as the font library shapes it (the same face, size, load
// flags and features), each glyph is rendered by the font library once per (font, outline) and
// kept, and the line is composed into a kept buffer the way the font library composes its own
// (glyph cells OR-ed into a surface of the colour with alpha 0). The pixels are those of
// TTF_RenderUTF8_Blended, white, bit for bit. A line that does not shape one glyph per character
// (a ligature, a glyph the face lacks, marks) is not composed: the caller renders it whole.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class GlyphLines {
public:
    GlyphLines();
    ~GlyphLines();
    GlyphLines(const GlyphLines&) = delete;
    GlyphLines& operator=(const GlyphLines&) = delete;

    // Lines in `font` (opened by the font library from `file` at `pixelSize`) can be composed
    // from now on. False when the file cannot be shaped here (its lines are rendered whole).
    bool addFont(TTF_Font* font, const std::string& file, int pixelSize);
    // Forgets a font and its glyphs (call before closing it).
    void removeFont(TTF_Font* font);

    // A composed line: w x h pixels of ARGB words (white, alpha the coverage) in rows of
    // `pitch` words, with a transparent column right of it and a row below it (so that a texture
    // larger than the line, drawn with filtering, shows nothing of what lay there before).
    struct Line {
        int w = 0, h = 0, pitch = 0;
        const std::uint32_t* argb = nullptr;
    };
    // Lays out and composes `text` (one line, UTF-8) in `font` grown by `outline` pixels; false
    // when it is not composed this way (unknown font, empty line, a line shaped otherwise).
    // The pixels stay valid until the next call.
    bool compose(TTF_Font* font, int outline, std::string_view text, Line& out);

    // Glyphs rendered so far (each once per font and outline).
    std::size_t glyphCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
