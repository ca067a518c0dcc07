/*
 * Exercises SVG rasterising and font lookup, first through small fixtures with known colours, then
 * through the shipped sprites, and at the end through a temporary folder that holds rasterisations
 * between caches. Most tests build their own SvgCache, route its messages into a local list, ask
 * for bitmaps by path, size and options, and then check pixels together with the cache's counters.
 * Because bitmaps are held in memory, a test about files on disk needs a new cache for each step,
 * or the held bitmap would answer first. Bitmaps come back as pointers owned by the cache, so they
 * are read while that cache is alive, or copied.
 */
#include "engine/render/font_lookup.h"
#include "engine/render/svg_raster.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace {

using eng::AlphaMode;
using eng::Bitmap;
using eng::RasterOptions;
using eng::SvgCache;
using eng::SvgFit;

std::string fixture(const std::string& name) { return std::string(NUKO_SOURCE_DIR) + "/tests/fixtures/svg/" + name; }

// Colour checks with a small tolerance for rounding in the rasteriser.
::testing::AssertionResult near(Bitmap::Pixel p, int r, int g, int b, int a, int tol = 3) {
    // Taking the channels as int lets the subtraction go below zero; with the default tolerance of
    // 3, a channel wanted at 128 passes from 125 to 131.
    auto close = [tol](int got, int want) { return std::abs(got - want) <= tol; };
    if (close(p.r, r) && close(p.g, g) && close(p.b, b) && close(p.a, a)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(p.r) << "," << int(p.g) << "," << int(p.b) << ","
                                         << int(p.a) << ") expected (" << r << "," << g << "," << b << "," << a
                                         << ")";
}

// Collects what a cache reports, so a test can count the messages and read their text. The handler
// holds a pointer to this object, so it must stay where it is while the cache may still report.
struct CapturedMessages {
    std::vector<std::string> list;
    SvgCache::MessageHandler handler() {
        return [this](const std::string& m) { list.push_back(m); };
    }
};

// two_tone.svg is 40x20 units: left half opaque red, top right green,
// bottom right blue at 50% opacity.
struct SizeCase {
    int w, h;
    AlphaMode alpha;
};

// GoogleTest finds this overload by the argument's type and uses it to describe the case in its
// output, which otherwise shows the struct as raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.w << "x" << c.h << (c.alpha == AlphaMode::Straight ? " straight" : " premultiplied");
}

class TwoToneSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(TwoToneSizes, DimensionsAndColoursAtKnownPoints) {
    const SizeCase c = GetParam();
    SvgCache cache;
    CapturedMessages msgs;
    cache.setMessageHandler(msgs.handler());
    // Stretch fills the whole bitmap at any aspect, which is what lets the points below be given
    // as fractions of the width and height.
    const Bitmap* bmp = cache.get(fixture("two_tone.svg"), c.w, c.h, {SvgFit::Stretch, c.alpha});
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->w, c.w);
    EXPECT_EQ(bmp->h, c.h);
    EXPECT_EQ(bmp->rgba.size(), static_cast<size_t>(c.w) * c.h * 4);
    EXPECT_FALSE(bmp->placeholder);
    EXPECT_EQ(bmp->premultiplied, c.alpha == AlphaMode::Premultiplied);
    EXPECT_TRUE(msgs.list.empty());

    // The samples sit in the middle of each colour area, away from the blended edges: at 40x20
    // they are (10,10) for red, (30,5) for green and (30,15) for blue.
    EXPECT_TRUE(near(bmp->at(c.w / 4, c.h / 2), 255, 0, 0, 255));
    EXPECT_TRUE(near(bmp->at(c.w * 3 / 4, c.h / 4), 0, 255, 0, 255));
    // Half opacity gives alpha 128 in both modes. Straight alpha leaves the blue channel at 255,
    // while premultiplied scales it by the alpha, 255 * 128 / 255 = 128.
    const int blue = c.alpha == AlphaMode::Straight ? 255 : 128;
    EXPECT_TRUE(near(bmp->at(c.w * 3 / 4, c.h * 3 / 4), 0, 0, blue, 128));
}

INSTANTIATE_TEST_SUITE_P(Svg, TwoToneSizes,
                         ::testing::Values(SizeCase{40, 20, AlphaMode::Straight}, SizeCase{120, 60, AlphaMode::Straight},
                                           SizeCase{120, 60, AlphaMode::Premultiplied},
                                           // stretched to a different aspect
                                           SizeCase{30, 90, AlphaMode::Straight}));

TEST(Svg, ContainKeepsAspectWithTransparentMarginsStretchFills) {
    SvgCache cache;
    const Bitmap* contain = cache.get(fixture("two_tone.svg"), 40, 40, {SvgFit::Contain, AlphaMode::Straight});
    const Bitmap* stretch = cache.get(fixture("two_tone.svg"), 40, 40, {SvgFit::Stretch, AlphaMode::Straight});
    // The fit is part of what identifies a cached bitmap. Both pointers are read below, so the
    // second get() must leave the first bitmap in place.
    ASSERT_NE(contain, stretch);
    // 2:1 document in a square: drawn in rows 10..30.
    EXPECT_EQ(contain->at(10, 4).a, 0);
    EXPECT_EQ(contain->at(30, 36).a, 0);
    // With ten empty rows above, row 20 is row 10 of the drawing and row 14 is row 4, still within
    // the green top half.
    EXPECT_TRUE(near(contain->at(10, 20), 255, 0, 0, 255));
    EXPECT_TRUE(near(contain->at(30, 14), 0, 255, 0, 255));
    // The same point that is transparent under Contain is red here, since Stretch scales the
    // twenty units of height over all forty rows.
    EXPECT_TRUE(near(stretch->at(10, 4), 255, 0, 0, 255));
    EXPECT_TRUE(near(stretch->at(30, 4), 0, 255, 0, 255));
    EXPECT_TRUE(near(stretch->at(30, 36), 0, 0, 255, 128));
}

// Checks the ends, the middle and the slope between them at two widths, so neither a single flat
// colour nor a hard switch from red to blue can pass.
TEST(Svg, GradientIsInterpolatedNotFlattened) {
    for (int w : {100, 300}) {
        SCOPED_TRACE(w);
        Bitmap bmp = eng::rasteriseSvgFile(fixture("gradient.svg"), w, w / 10);
        ASSERT_EQ(bmp.w, w);
        const int y = bmp.h / 2;
        const Bitmap::Pixel left = bmp.at(0, y), mid = bmp.at(w / 2, y), right = bmp.at(w - 1, y);
        EXPECT_GT(left.r, 240);
        EXPECT_LT(left.b, 15);
        EXPECT_LT(right.r, 15);
        EXPECT_GT(right.b, 240);
        EXPECT_NEAR(mid.r, 128, 12);
        EXPECT_NEAR(mid.b, 128, 12);
        EXPECT_EQ(mid.a, 255);
        // Red falls and blue rises steadily across the row.
        for (int x = w / 8; x < w; x += w / 8) {
            // At a width of 100 the step is 12, so columns 12, 24 and so on up to 96 are each
            // compared with the column 12 to the left. The comparison is strict, so two equal
            // neighbouring samples fail.
            EXPECT_LT(bmp.at(x, y).r, bmp.at(x - w / 8, y).r);
            EXPECT_GT(bmp.at(x, y).b, bmp.at(x - w / 8, y).b);
        }
    }
}

// Pointer equality is the test for a cache hit: the same path, size and options must give the very
// same bitmap, and a change in size must give another one.
TEST(Svg, CacheReturnsSameBitmapForSameSizeAndKnowsIntrinsicSize) {
    SvgCache cache;
    const std::string path = fixture("two_tone.svg");
    const Bitmap* a = cache.get(path, 64, 32);
    const Bitmap* b = cache.get(path, 64, 32);
    const Bitmap* c = cache.get(path, 32, 16);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(c->w, 32);
    EXPECT_EQ(cache.get(path, 64, 32, {SvgFit::Stretch, AlphaMode::Premultiplied})->premultiplied, true);
    // The three are 64x32 with default options, 32x16, and 64x32 premultiplied; the repeated
    // request added none. At four bytes a pixel that makes (4096 + 512) * 4 = 18432 bytes.
    EXPECT_EQ(cache.bitmapCount(), 3u);
    EXPECT_EQ(cache.memoryBytes(), (64u * 32 * 2 + 32 * 16) * 4);

    const eng::SvgSize size = cache.intrinsicSize(path);
    EXPECT_DOUBLE_EQ(size.w, 40.0);
    EXPECT_DOUBLE_EQ(size.h, 20.0);
    // The height follows from the document's 40x20 aspect: 90 * 20 / 40 = 45. This comes after the
    // count and memory checks because a new size may add a bitmap.
    const Bitmap* byWidth = cache.getForWidth(path, 90);
    EXPECT_EQ(byWidth->w, 90);
    EXPECT_EQ(byWidth->h, 45);

    // The earlier pointers are not read after this call, as the bitmaps they point to belong to
    // the cache.
    cache.clear();
    EXPECT_EQ(cache.bitmapCount(), 0u);
    EXPECT_EQ(cache.memoryBytes(), 0u);
}

// Both the zero width and the negative height become 1, and the two bad dimensions of one request
// make a single message.
TEST(Svg, OutOfRangeSizeIsClampedAndReported) {
    SvgCache cache;
    CapturedMessages msgs;
    cache.setMessageHandler(msgs.handler());
    const Bitmap* bmp = cache.get(fixture("two_tone.svg"), 0, -5);
    EXPECT_EQ(bmp->w, 1);
    EXPECT_EQ(bmp->h, 1);
    ASSERT_EQ(msgs.list.size(), 1u);
    EXPECT_NE(msgs.list[0].find("two_tone.svg"), std::string::npos);
}

// Broken sources: each gives the checker at the requested size and exactly one
// message naming the file, however many sizes are asked for.
class BrokenSvg : public ::testing::TestWithParam<const char*> {};

TEST_P(BrokenSvg, GivesPlaceholderAndOneMessage) {
    const std::string path = fixture(GetParam());
    SvgCache cache;
    CapturedMessages msgs;
    cache.setMessageHandler(msgs.handler());
    const Bitmap* big = cache.get(path, 64, 64);
    const Bitmap* small = cache.get(path, 20, 12);
    // A placeholder has the size that was asked for, not one from the document, so the intrinsic
    // size stays invalid even though bitmaps were returned. This third query must not add a
    // message either.
    EXPECT_FALSE(cache.intrinsicSize(path).valid());

    for (const Bitmap* bmp : {big, small}) {
        ASSERT_NE(bmp, nullptr);
        EXPECT_TRUE(bmp->placeholder);
        // Cells are 16 pixels at most and shrink so that four fit along the shorter side: 64x64
        // gives 16, and 20x12 gives min(16, 12 / 4) = 3. One cell right of the magenta corner is
        // white, and one cell diagonally is magenta again. The tolerance is 0 because these are
        // flat colours.
        const int cell = std::min(16, std::min(bmp->w, bmp->h) / 4);
        EXPECT_TRUE(near(bmp->at(0, 0), 255, 0, 255, 255, 0));
        EXPECT_TRUE(near(bmp->at(cell, 0), 255, 255, 255, 255, 0));
        EXPECT_TRUE(near(bmp->at(cell, cell), 255, 0, 255, 255, 0));
    }
    EXPECT_EQ(big->w, 64);
    EXPECT_EQ(small->w, 20);
    EXPECT_EQ(small->h, 12);
    ASSERT_EQ(msgs.list.size(), 1u);
    EXPECT_NE(msgs.list[0].find(path), std::string::npos) << msgs.list[0];
}

INSTANTIATE_TEST_SUITE_P(Svg, BrokenSvg, ::testing::Values("does_not_exist.svg", "broken.svg", "no_size.svg"));

// Several documents at several sizes at once: the same bitmaps get() makes itself, one message
// per broken file (in the order they were wanted), the callback once per new bitmap with the
// index of its first entry, and nothing asked again for what is held or out of range.
TEST(SvgPrefetch, GivesWhatGetWouldOnAnyNumberOfThreads) {
    const std::string twoTone = fixture("two_tone.svg"), gradient = fixture("gradient.svg");
    const std::string missing = fixture("does_not_exist.svg"), broken = fixture("broken.svg");
    const std::vector<SvgCache::Wanted> wanted = {
        {twoTone, 40, 20, {}},
        {gradient, 64, 16, {}},
        {missing, 12, 12, {}},
        {twoTone, 40, 20, {}},  // twice: made once
        {twoTone, 17, 9, {SvgFit::Contain, AlphaMode::Premultiplied}},
        {broken, 8, 8, {}},
        {gradient, 0, 16, {}},  // out of range: left to get(), which reports it
    };
    // The reference cache makes its bitmaps one get() at a time. Its empty handler keeps the
    // broken entries quiet, and living outside the loop lets it reuse its bitmaps for each thread
    // count.
    SvgCache alone;
    alone.setMessageHandler([](const std::string&) {});
    for (unsigned threads : {1u, 2u, 4u}) {
        SvgCache cache;
        CapturedMessages msgs;
        cache.setMessageHandler(msgs.handler());
        cache.get(gradient, 64, 16);  // already held: not made again
        std::vector<int> made(wanted.size(), 0);
        cache.prefetch(wanted, threads, [&](std::size_t i, const Bitmap&) { ++made[i]; });
        // Entry 1 is already held, entry 3 repeats entry 0 and entry 6 has no width, so those stay
        // at 0. The missing and broken files count as made, because their placeholders are new
        // bitmaps.
        EXPECT_EQ(made, (std::vector<int>{1, 0, 1, 0, 1, 1, 0})) << threads << " threads";
        ASSERT_EQ(msgs.list.size(), 2u) << threads << " threads";
        // The order must follow the wanted list for each thread count, whichever document a thread
        // happens to finish first.
        EXPECT_NE(msgs.list[0].find("does_not_exist.svg"), std::string::npos) << msgs.list[0];
        EXPECT_NE(msgs.list[1].find("broken.svg"), std::string::npos) << msgs.list[1];
        EXPECT_FALSE(cache.holds(gradient, 0, 16));
        // The last entry is left out because get() would clamp its zero width and report it, which
        // would upset the message count after the loop.
        for (std::size_t i = 0; i + 1 < wanted.size(); ++i) {
            const SvgCache::Wanted& w = wanted[i];
            ASSERT_TRUE(cache.holds(w.path, w.w, w.h, w.opts)) << i;
            // An unchanged count shows that get() handed out the prefetched bitmap. The bytes are
            // then compared with the reference, so drawing on several threads may not alter a
            // single channel.
            const std::size_t before = cache.bitmapCount();
            const Bitmap* got = cache.get(w.path, w.w, w.h, w.opts);
            EXPECT_EQ(cache.bitmapCount(), before) << i << ": get() drew it again";
            const Bitmap* want = alone.get(w.path, w.w, w.h, w.opts);
            EXPECT_EQ(got->rgba, want->rgba) << i;
            EXPECT_EQ(got->placeholder, want->placeholder) << i;
            EXPECT_EQ(got->premultiplied, want->premultiplied) << i;
        }
        EXPECT_EQ(msgs.list.size(), 2u) << "get() reported a prefetched file again";
        EXPECT_EQ(cache.intrinsicSize(twoTone).w, 40.0);
    }
}

// The string starts out non-empty so that the first check proves a successful call clears it,
// rather than merely leaving it alone.
TEST(Svg, OneShotHelpersReportErrorsAndClearThemOnSuccess) {
    std::string error = "stale";
    Bitmap ok = eng::rasteriseSvgData(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4">)"
                                      R"(<rect width="4" height="4" fill="#336699"/></svg>)",
                                      8, 8, {}, &error);
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(near(ok.at(4, 4), 0x33, 0x66, 0x99, 255));

    // The last argument names the source in the error text, since data passed in memory has no
    // file name of its own.
    Bitmap bad = eng::rasteriseSvgData("<svg", 8, 8, {}, &error, "inline_card");
    EXPECT_TRUE(bad.placeholder);
    EXPECT_NE(error.find("inline_card"), std::string::npos) << error;

    // The error still holds the previous failure here, so looking for this file's name shows that
    // the text was replaced or added to by this call.
    EXPECT_FALSE(eng::svgIntrinsicSize(fixture("broken.svg"), &error).valid());
    EXPECT_NE(error.find("broken.svg"), std::string::npos) << error;
}

// Font lookup: the display family is found at both weights, an unknown family
// falls back to a sans face, and every result opens in SDL2_ttf.
struct FontCase {
    // The exact flag tells whether the family asked for was itself matched; a fallback face is
    // still found, but with the flag off.
    const char* family;
    eng::FontWeight weight;
    bool exact;
    const char* fileHint;  // part of the file name expected, or "" for any
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.family << " weight " << static_cast<int>(c.weight); }

class FontLookup : public ::testing::TestWithParam<FontCase> {
protected:
    // SDL2_ttf must be initialised before a font can be opened. This runs once for the whole
    // suite, and each test closes its font before the matching TTF_Quit.
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_P(FontLookup, FindsAnOpenableFile) {
    const FontCase c = GetParam();
    const eng::FontMatch m = eng::findFont(c.family, c.weight);
    ASSERT_TRUE(m.found());
    EXPECT_TRUE(std::filesystem::is_regular_file(m.path)) << m.path;
    EXPECT_EQ(m.exact, c.exact) << m.path;
    EXPECT_NE(std::filesystem::path(m.path).filename().string().find(c.fileHint), std::string::npos) << m.path;
    TTF_Font* font = TTF_OpenFont(m.path.c_str(), 24);
    EXPECT_NE(font, nullptr) << TTF_GetError();
    if (font) TTF_CloseFont(font);
}

// The lower-case "dosis" must still count as an exact match, so the family lookup may not depend
// on case.
INSTANTIATE_TEST_SUITE_P(Fonts, FontLookup,
                         ::testing::Values(FontCase{"Dosis", eng::FontWeight::Regular, true, "Dosis"},
                                           FontCase{"dosis", eng::FontWeight::Bold, true, "Dosis-Bold"},
                                           FontCase{"Dosis", eng::FontWeight::ExtraBold, true, "Dosis-ExtraBold"},
                                           FontCase{"No Such Family Xq", eng::FontWeight::Bold, false, ""}));

// A lookup that ignored the weight would return the same path twice and fail here, even where each
// result opens without trouble.
TEST(FontLookupWeights, RegularAndBoldAreDifferentFiles) {
    EXPECT_NE(eng::findFontFile("Dosis", eng::FontWeight::Regular), eng::findFontFile("Dosis", eng::FontWeight::Bold));
}

// The shipped sprite set: every file loads, has a size, draws something, and
// the animation frames and tiling backgrounds keep their conventions.
namespace sprites {

namespace fs = std::filesystem;

// Directory iteration has no defined order, so the list is sorted to give the tests, and the
// frames within an animation, a steady order. Subfolders are not searched.
std::vector<fs::path> spriteFiles() {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(fs::path(NUKO_SOURCE_DIR) / "assets/sprites"))
        if (e.path().extension() == ".svg") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(SpriteSet, EveryFileLoadsAndDrawsSomething) {
    const auto files = spriteFiles();
    ASSERT_FALSE(files.empty());
    SvgCache cache;
    CapturedMessages msgs;
    cache.setMessageHandler(msgs.handler());
    for (const auto& f : files) {
        SCOPED_TRACE(f.filename().string());
        const eng::SvgSize size = cache.intrinsicSize(f.string());
        ASSERT_TRUE(size.valid());
        const Bitmap* bmp = cache.getForWidth(f.string(), 128);
        EXPECT_FALSE(bmp->placeholder);
        size_t opaque = 0;
        // Starting at 3 and stepping by 4 visits the alpha bytes alone. More than a fiftieth of
        // the pixels must be over half opaque: a 128x128 bitmap has 16384 pixels, so at least 328
        // of them.
        for (size_t i = 3; i < bmp->rgba.size(); i += 4) opaque += bmp->rgba[i] > 128;
        EXPECT_GT(opaque, bmp->rgba.size() / 4 / 50) << "almost nothing drawn";
    }
    EXPECT_TRUE(msgs.list.empty());
}

TEST(SpriteSet, AnimationFramesShareTheirSize) {
    SvgCache cache;
    std::map<std::string, std::vector<fs::path>> animations;
    for (const auto& f : spriteFiles()) {
        const std::string stem = f.stem().string();
        const auto us = stem.rfind('_');
        // A name is a frame when everything after its last underscore is digits: "nuko_walk_1"
        // goes under "nuko_walk", while "planet_world1" is left out because its tail is "world1".
        // The length check rejects a name ending in an underscore, whose empty tail would
        // otherwise pass the digit test.
        if (us != std::string::npos && us + 1 < stem.size() &&
            stem.find_first_not_of("0123456789", us + 1) == std::string::npos)
            animations[stem.substr(0, us)].push_back(f);
    }
    // Checked before indexing, because operator[] on the map would add an empty group, and the
    // loop below calls front() on each group.
    ASSERT_TRUE(animations.count("nuko_walk"));
    EXPECT_EQ(animations["nuko_walk"].size(), 4u);
    for (const auto& [name, frames] : animations) {
        const eng::SvgSize first = cache.intrinsicSize(frames.front().string());
        for (const auto& f : frames) {
            EXPECT_EQ(cache.intrinsicSize(f.string()).w, first.w) << f;
            EXPECT_EQ(cache.intrinsicSize(f.string()).h, first.h) << f;
        }
    }
}

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Scrolling layers overdraw a margin past both edges with a copy of the other
// side. Widening the viewBox by that margin shows it: the columns left of the
// layer must equal its last columns, and the columns past its right edge its
// first ones, so the tiles meet without a seam.
TEST(SpriteSet, ScrollingBackgroundsTileHorizontally) {
    // The margin is in viewBox units. The bitmap is made as many pixels wide and high as the
    // widened viewBox has units, so one unit is one pixel and columns can be compared directly.
    constexpr int kMargin = 32;
    int checked = 0;
    for (const auto& f : spriteFiles()) {
        const std::string stem = f.stem().string();
        // A zero position from rfind with start 0 means the name begins with "bg_". Skies are
        // passed over, so they are not held to the tiling rule.
        if (stem.rfind("bg_", 0) != 0 || stem.ends_with("_sky")) continue;
        SCOPED_TRACE(stem);
        ++checked;
        std::string svg = readText(f);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(svg, m, std::regex(R"re(viewBox="0 0 (\d+) (\d+)")re")));
        // The sizes are read out before the replacement, because the match refers to characters
        // inside svg and is no longer valid once that string changes. A "0 0 200 100" box becomes
        // "-32 0 264 100".
        const int w = std::stoi(m[1]), h = std::stoi(m[2]);
        svg.replace(m.position(0), m.length(0),
                    "viewBox=\"" + std::to_string(-kMargin) + " 0 " + std::to_string(w + 2 * kMargin) + " " +
                        std::to_string(h) + "\"");
        std::string error;
        const Bitmap wide = eng::rasteriseSvgData(svg, w + 2 * kMargin, h, {}, &error, stem);
        ASSERT_TRUE(error.empty()) << error;

        int worst = 0;
        long differing = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < 2 * kMargin; ++x) {
                // Columns 0 to 31 are the left margin, compared with the layer's last 32 columns;
                // 32 to 63 are its first columns, compared with the right margin. The largest
                // index, 63 + w, is the bitmap's last column.
                const Bitmap::Pixel a = wide.at(x, y), b = wide.at(x + w, y);
                const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                                        std::abs(a.a - b.a)});
                worst = std::max(worst, d);
                // A channel difference of up to 8 passes as rounding. Beyond that, one in a
                // thousand of the compared pixels may differ: at a height of 500 that is 64 * 500
                // / 1000 = 32.
                differing += d > 8;
            }
        }
        EXPECT_LE(differing, 2L * kMargin * h / 1000) << "worst difference " << worst;
    }
    // Without this the test would pass with nothing compared if the backgrounds were renamed or
    // moved.
    EXPECT_GE(checked, 3);
}

}  // namespace sprites

// ---- rasterisations kept on disk

namespace disk {

namespace fs = std::filesystem;

// A scratch folder path for one test, emptied before and after. It is not created here: the cache
// makes it when it first keeps something. The process id keeps test runs going on at the same time
// apart.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("nuko-svg-disk-" + std::to_string(::getpid()));
    Folder() { fs::remove_all(path); }
    ~Folder() { fs::remove_all(path); }
    std::vector<fs::path> files() const {
        std::vector<fs::path> out;
        // With an error code, a folder that does not exist yields an empty list instead of an
        // exception.
        std::error_code ec;
        for (auto& e : fs::directory_iterator(path, ec)) out.push_back(e.path());
        return out;
    }
};

void writeFile(const fs::path& p, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before a cache reads it.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// This is a printf format: the colour goes in at %s, and any other percent sign added here would
// have to be doubled.
const char* kSquare = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="%s"/></svg>)";
std::string square(const char* colour) {
    char buf[256];
    std::snprintf(buf, sizeof buf, kSquare, colour);
    return buf;
}

TEST(SvgDisk, ALaterCacheReadsWhatAnEarlierOneRasterisedUntilTheDocumentChanges) {
    Folder folder;
    // The document lies beside the folder, not in it, so files() counts kept rasterisations alone.
    // For the same reason the folder's clean-up misses it, and it is removed by hand at the end.
    const fs::path svg = folder.path.string() + "-doc.svg";
    writeFile(svg, square("#ff0000"));
    Bitmap first;
    {
        SvgCache c;
        // The second argument is the smallest area worth keeping, in pixels: 16 * 16 = 256. The
        // 64x32 request has 2048 and is written, the 8x8 one has 64 and is not.
        c.setDiskFolder(folder.path.string(), 16 * 16);
        // Copied, because the cache that owns the bitmap ends with this block and the pixels are
        // compared later.
        first = *c.get(svg.string(), 64, 32);
        EXPECT_EQ(c.diskReads(), 0u);
        EXPECT_EQ(c.diskWrites(), 1u);
        c.get(svg.string(), 8, 8);  // too small to keep
        EXPECT_EQ(c.diskWrites(), 1u);
    }
    ASSERT_EQ(folder.files().size(), 1u);
    {
        // A new cache holds nothing in memory, so matching pixels with one read and no write must
        // have come from the file.
        SvgCache c;
        c.setDiskFolder(folder.path.string(), 16 * 16);
        const Bitmap* again = c.get(svg.string(), 64, 32);
        EXPECT_EQ(c.diskReads(), 1u);
        EXPECT_EQ(c.diskWrites(), 0u);
        EXPECT_EQ(again->rgba, first.rgba);
        EXPECT_EQ(again->w, 64);
        EXPECT_FALSE(again->placeholder);
    }
    // The same file with other content: drawn again, and the kept one replaced.
    writeFile(svg, square("#0000ff"));
    {
        // Both colour strings have the same length, so the document's size has not changed; the
        // cache has to notice the new content some other way. The outdated file does not count as
        // a read, and the folder still holds one file afterwards.
        SvgCache c;
        c.setDiskFolder(folder.path.string(), 16 * 16);
        const Bitmap* blue = c.get(svg.string(), 64, 32);
        EXPECT_EQ(c.diskReads(), 0u);
        EXPECT_EQ(c.diskWrites(), 1u);
        EXPECT_EQ(blue->at(5, 5).b, 255);
        EXPECT_EQ(blue->at(5, 5).r, 0);
    }
    EXPECT_EQ(folder.files().size(), 1u);
    fs::remove(svg);
}

TEST(SvgDisk, DamagedOrForeignFilesAreDrawnAgainAndAnUnwritableFolderOnlyCostsTheDrawing) {
    Folder folder;
    const fs::path svg = folder.path.string() + "-doc.svg";
    writeFile(svg, square("#00ff00"));
    {
        SvgCache c;
        // A threshold of 0 keeps a bitmap of any size.
        c.setDiskFolder(folder.path.string(), 0);
        c.get(svg.string(), 40, 40);
    }
    ASSERT_EQ(folder.files().size(), 1u);
    const fs::path kept = folder.files()[0];
    const auto size = fs::file_size(kept);
    // Each round damages the file that the previous round wrote anew, so the size check at the end
    // of the loop also guarantees a whole file for the next kind of damage.
    for (const char* damage : {"truncated", "grown", "foreign"}) {
        const std::string d = damage;
        if (d == "truncated") fs::resize_file(kept, size / 2);
        if (d == "grown") std::ofstream(kept, std::ios::binary | std::ios::app) << "trailing bytes";
        // The junk has exactly the right length, so a check of the file size alone would accept
        // it.
        if (d == "foreign") writeFile(kept, std::string(size_t(size), 'x'));
        // Made inside the loop so that no bitmap held in memory hides the damaged file.
        SvgCache c;
        c.setDiskFolder(folder.path.string(), 0);
        const Bitmap* b = c.get(svg.string(), 40, 40);
        EXPECT_EQ(c.diskReads(), 0u) << damage;
        EXPECT_EQ(c.diskWrites(), 1u) << damage;
        EXPECT_EQ(b->at(20, 20).g, 255) << damage;
        EXPECT_FALSE(b->placeholder) << damage;
        EXPECT_EQ(fs::file_size(kept), size) << damage << ": replaced whole";
    }
    // A file where the folder should be: nothing kept, the picture still drawn, no message.
    const fs::path blocked = folder.path.string() + "-blocked";
    // With a plain file at this path the folder cannot be created, so nothing can be written, yet
    // get() must still return the drawn picture.
    writeFile(blocked, "not a folder");
    SvgCache c;
    std::vector<std::string> messages;
    c.setMessageHandler([&](const std::string& m) { messages.push_back(m); });
    c.setDiskFolder(blocked.string(), 0);
    EXPECT_EQ(c.get(svg.string(), 40, 40)->at(20, 20).g, 255);
    EXPECT_EQ(c.diskWrites(), 0u);
    EXPECT_TRUE(messages.empty());
    fs::remove(blocked);
    fs::remove(svg);
}

// Prefetching reads and writes the folder as get() does.
TEST(SvgDisk, PrefetchReadsAndKeepsTheSameFiles) {
    Folder folder;
    const fs::path red = folder.path.string() + "-red.svg", blue = folder.path.string() + "-blue.svg";
    writeFile(red, square("#ff0000"));
    writeFile(blue, square("#0000ff"));
    // Against the threshold of 256 pixels, 32x32 has 1024 and 48x16 has 768, so both are kept; 4x4
    // has 16.
    const std::vector<SvgCache::Wanted> wanted = {{red.string(), 32, 32, {}}, {blue.string(), 48, 16, {}}, {red.string(), 4, 4, {}}};
    {
        SvgCache c;
        c.setDiskFolder(folder.path.string(), 16 * 16);
        c.prefetch(wanted, 2);
        EXPECT_EQ(c.diskReads(), 0u);
        EXPECT_EQ(c.diskWrites(), 2u);  // the 4 x 4 is too small to keep
    }
    SvgCache c;
    c.setDiskFolder(folder.path.string(), 16 * 16);
    c.prefetch(wanted, 2);
    // The 4x4 entry shows in neither counter: it was not kept the first time, so it is drawn again
    // and again left unwritten.
    EXPECT_EQ(c.diskReads(), 2u);
    EXPECT_EQ(c.diskWrites(), 0u);
    // Two colours at two sizes show that each file was read back for its own entry and not swapped
    // between the two threads.
    EXPECT_EQ(c.get(blue.string(), 48, 16)->at(3, 3).b, 255);
    EXPECT_EQ(c.get(red.string(), 32, 32)->at(3, 3).r, 255);
    fs::remove(red);
    fs::remove(blue);
}

}  // namespace disk

}  // namespace
