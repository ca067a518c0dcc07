// Lines of text put together from kept glyphs: the same pixels as the font library's own line,
// lines it cannot build left to the font library, and the render system's line textures reused
// for text whose content changes, without stale pixels.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/font_lookup.h"
#include "engine/render/glyph_lines.h"
#include "engine/render/render_system.h"
#include "engine/render/svg_raster.h"
#include "engine/render/text_label.h"
#include "tests/engine/core/test_probe.h"

namespace eng::test {
namespace {

struct Fonts : ::testing::Test {
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

// The font library's own line, as ARGB words, and whether `line` holds the same words.
::testing::AssertionResult sameAsWholeLine(TTF_Font* font, int outline, const std::string& text, const GlyphLines::Line& line) {
    TTF_SetFontOutline(font, outline);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_SetFontOutline(font, 0);
    if (!s) return ::testing::AssertionFailure() << "the font library draws nothing: " << TTF_GetError();
    SDL_Surface* w = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (w->w != line.w || w->h != line.h) {
        auto r = ::testing::AssertionFailure() << "size " << line.w << "x" << line.h << ", the whole line " << w->w << "x" << w->h;
        SDL_FreeSurface(w);
        return r;
    }
    int differ = 0;
    for (int y = 0; y < w->h; ++y)
        for (int x = 0; x < w->w; ++x) {
            const auto want = static_cast<const std::uint32_t*>(w->pixels)[y * (w->pitch / 4) + x];
            differ += line.argb[y * line.pitch + x] != want;
        }
    // The clear column and row around it.
    for (int y = 0; y <= line.h; ++y) differ += (line.argb[y * line.pitch + line.w] >> 24) != 0;
    for (int x = 0; x <= line.w; ++x) differ += (line.argb[line.h * line.pitch + x] >> 24) != 0;
    SDL_FreeSurface(w);
    if (differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels differ";
}

TEST_F(Fonts, ComposedLinesAreTheFontLibrarysOwnPixels) {
    // Kerned pairs (some only in the face's positioning table), spaces at both ends, letters
    // past ASCII, digits as the score and timer show them, with and without an outline.
    const std::vector<std::string> texts = {"Score 42", "0123456789", "AVATAR To", "Te Yo LT", " 1 ",
                                            "Tiempo 1:05",  "x3  +150",   "\xC2\xA1Hola, se\xC3\xB1or \xC3\x91u!"};
    struct Face {
        FontWeight weight;
        int size;
    };
    for (Face face : {Face{FontWeight::Bold, 19}, Face{FontWeight::Bold, 48}, Face{FontWeight::Regular, 32}}) {
        const FontMatch m = findFont("Dosis", face.weight);
        ASSERT_TRUE(m.found());
        TTF_Font* font = TTF_OpenFont(m.path.c_str(), face.size);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        GlyphLines lines;
        ASSERT_TRUE(lines.addFont(font, m.path, face.size));
        for (int outline : {0, 3})
            for (const std::string& text : texts) {
                GlyphLines::Line line;
                ASSERT_TRUE(lines.compose(font, outline, text, line)) << text;
                EXPECT_TRUE(sameAsWholeLine(font, outline, text, line))
                    << "\"" << text << "\" at " << face.size << " px, outline " << outline;
            }
        // Each glyph is rendered once per outline, however often it comes back.
        const std::size_t glyphs = lines.glyphCount();
        GlyphLines::Line line;
        ASSERT_TRUE(lines.compose(font, 3, "4213 0:55", line));
        EXPECT_EQ(lines.glyphCount(), glyphs);
        TTF_CloseFont(font);
    }
}

TEST_F(Fonts, LinesShapedOtherwiseAreLeftToTheFontLibrary) {
    const FontMatch m = findFont("Dosis", FontWeight::Bold);
    TTF_Font* font = TTF_OpenFont(m.path.c_str(), 32);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    GlyphLines lines;
    GlyphLines::Line line;
    EXPECT_FALSE(lines.compose(font, 0, "42", line)) << "a font it was not told of";
    ASSERT_TRUE(lines.addFont(font, m.path, 32));
    for (const std::string text : {"", "office fl", "broken \xC3", "snow \xE2\x98\x83"}) {
        EXPECT_FALSE(lines.compose(font, 0, text, line)) << "\"" << text << "\"";
    }
    EXPECT_TRUE(lines.compose(font, 0, "42", line));
    lines.removeFont(font);
    EXPECT_FALSE(lines.compose(font, 0, "42", line)) << "a font forgotten";
    TTF_CloseFont(font);
}

// A world drawing one screen-space label into an offscreen frame.
struct LabelWorld {
    World world{fixtureContent()};
    RenderSystem& rs = world.system<RenderSystem>();
    TextLabel* label = nullptr;

    LabelWorld() {
        EXPECT_TRUE(rs.useOffscreen());
        Object* o = world.createObject("Label");
        o->setPosition({640, 360, 0});
        label = o->add<TextLabel>();
        label->screenSpace = true;
        label->size = 40;
        label->outline = 3;
    }
    Bitmap draw(const std::string& text) {
        label->text = text;
        world.frame(1.f / 60.f);
        Bitmap b;
        EXPECT_TRUE(rs.captureFrame(b));
        return b;
    }
};

TEST(ChangingText, EachValueDrawsAsInAFreshWorldAndTexturesAreReused) {
    LabelWorld w;
    RenderSystem& rs = w.rs;
    auto draw = [&](const std::string& text) { return w.draw(text); };
    // A long line first, so that shorter ones later take its texture: nothing of it may show.
    draw("88888888 ffi");
    draw("Score 1000");
    const std::size_t textures = rs.textTextureCount();
    for (const std::string text : {"Score 5", "1", "Score 1001", "ffi", "fl 0:05"}) {
        const Bitmap got = draw(text);
        LabelWorld fresh;
        const Bitmap want = fresh.draw(text);
        ASSERT_EQ(got.rgba.size(), want.rgba.size());
        EXPECT_TRUE(got.rgba == want.rgba) << "\"" << text << "\" differs from a fresh world's";
    }
    for (int i = 0; i < 200; ++i) draw("Score " + std::to_string(2000 + i));
    EXPECT_LE(rs.textTextureCount(), textures + 2) << "a line no longer drawn gives its texture to the next";
}

}  // namespace
}  // namespace eng::test
