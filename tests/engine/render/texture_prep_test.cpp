// The pixel work done once per texture for the software renderer: rows sorted by kind, the rows
// covered by opaque layers, sprites turned and mirrored ahead of time.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/svg_raster.h"
#include "engine/render/texture_prep.h"

namespace eng::test {
namespace {

// A w-wide bitmap whose rows have the alphas given, top to bottom (colour: the row number).
Bitmap rowsOf(int w, const std::vector<int>& alphas) {
    Bitmap b;
    b.w = w;
    b.h = int(alphas.size());
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < w; ++x) b.rgba.insert(b.rgba.end(), {std::uint8_t(y), std::uint8_t(x), 7, std::uint8_t(alphas[y])});
    return b;
}

std::vector<int> repeat(std::initializer_list<std::pair<int, int>> alphaTimes) {
    std::vector<int> v;
    for (auto [alpha, n] : alphaTimes) v.insert(v.end(), std::size_t(n), alpha);
    return v;
}

TEST(RowRuns, SortsRowsByWhatTheyNeedAndFoldsShortStretchesIntoBlending) {
    using K = RowKind;
    struct Case {
        const char* what;
        std::vector<int> alphas;
        std::vector<RowRun> want;
    };
    const std::vector<Case> cases{
        {"all clear", repeat({{0, 20}}), {{0, 20, K::Empty}}},
        {"all opaque", repeat({{255, 20}}), {{0, 20, K::Opaque}}},
        {"a short picture of one kind stays that kind", repeat({{255, 3}}), {{0, 3, K::Opaque}}},
        {"clear sky, soft edge, solid hills", repeat({{0, 30}, {128, 10}, {255, 40}}),
         {{0, 30, K::Empty}, {30, 40, K::Mixed}, {40, 80, K::Opaque}}},
        {"stretches under eight rows blend with their neighbours", repeat({{0, 3}, {90, 20}, {255, 5}, {90, 4}, {0, 12}}),
         {{0, 32, K::Mixed}, {32, 44, K::Empty}}},
    };
    for (const Case& c : cases) EXPECT_EQ(rowRuns(rowsOf(6, c.alphas)), c.want) << c.what;
    // One translucent pixel keeps its row from being copied unblended.
    Bitmap b = rowsOf(6, repeat({{255, 30}}));
    b.rgba[(std::size_t(10) * 6 + 4) * 4 + 3] = 254;
    const std::vector<RowRun> runs = rowRuns(b, 1);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1], (RowRun{10, 11, K::Mixed}));
    EXPECT_EQ(longestOpaqueRun(runs), (std::pair{11, 30}));
    EXPECT_EQ(longestOpaqueRun(rowRuns(rowsOf(4, repeat({{0, 10}})))), (std::pair{0, 0}));
    EXPECT_TRUE(rowRuns(Bitmap{}).empty());
}

std::vector<std::pair<int, int>> uncovered(const RowCover& c, int y0, int y1) {
    std::vector<std::pair<int, int>> out;
    c.forEachUncovered(y0, y1, [&](int a, int b) { out.push_back({a, b}); });
    return out;
}

// The texture's words are the bitmap's colours in ARGB8888 order; opaque only when every pixel
// is; rows by kind only when asked for, and then as rowRuns gives them.
TEST(PrepareTexture, TurnsRgbaIntoArgbWordsAndSaysWhatItFound) {
    struct Case {
        const char* name;
        std::vector<int> alphas;
        bool opaque;
    };
    for (const Case& c : {Case{"opaque", repeat({{255, 20}}), true}, Case{"one clear row", repeat({{255, 12}, {0, 1}, {255, 7}}), false},
                          Case{"translucent", repeat({{0, 10}, {128, 10}}), false}}) {
        const Bitmap b = rowsOf(3, c.alphas);
        TexturePixels out;
        out.runs = {{0, 1, RowKind::Empty}};  // left from an earlier picture
        prepareTexture(b, false, out);
        ASSERT_EQ(out.argb.size(), std::size_t(3 * b.h)) << c.name;
        EXPECT_EQ(out.opaque, c.opaque) << c.name;
        EXPECT_TRUE(out.runs.empty()) << c.name;
        for (int y = 0; y < b.h; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(out.argb[std::size_t(y * 3 + x)], std::uint32_t(c.alphas[y]) << 24 | std::uint32_t(y) << 16 | std::uint32_t(x) << 8 | 7u)
                    << c.name << " at " << x << "," << y;
        prepareTexture(b, true, out);
        EXPECT_EQ(out.runs, rowRuns(b)) << c.name;
    }
    Bitmap shortOfPixels = rowsOf(4, {255, 255});
    shortOfPixels.h = 3;
    TexturePixels out;
    prepareTexture(shortOfPixels, true, out);
    EXPECT_TRUE(out.argb.empty());
    EXPECT_FALSE(out.opaque);
}

TEST(RowCover, MergesBandsAndLeavesOnlyWhatShows) {
    RowCover c;
    EXPECT_TRUE(c.covers(5, 5));  // nothing to draw is always covered
    EXPECT_FALSE(c.covers(0, 1));
    EXPECT_EQ(uncovered(c, 0, 720), (std::vector<std::pair<int, int>>{{0, 720}}));

    c.add(500, 720);
    c.add(100, 200);
    c.add(200, 250);  // touches the band above: one band
    c.add(600, 650);  // inside one
    ASSERT_EQ(c.count(), 2);
    EXPECT_EQ(c.band(0), (std::pair{100, 250}));
    EXPECT_EQ(c.band(1), (std::pair{500, 720}));
    EXPECT_TRUE(c.covers(100, 250));
    EXPECT_TRUE(c.covers(510, 700));
    EXPECT_FALSE(c.covers(240, 260));
    EXPECT_FALSE(c.covers(99, 120));
    EXPECT_EQ(uncovered(c, 0, 720), (std::vector<std::pair<int, int>>{{0, 100}, {250, 500}}));
    EXPECT_EQ(uncovered(c, 120, 240), (std::vector<std::pair<int, int>>{}));
    EXPECT_EQ(uncovered(c, 240, 510), (std::vector<std::pair<int, int>>{{250, 500}}));
    EXPECT_EQ(uncovered(c, -50, 20), (std::vector<std::pair<int, int>>{{-50, 20}}));
    c.add(240, 520);  // bridges both
    ASSERT_EQ(c.count(), 1);
    EXPECT_EQ(c.band(0), (std::pair{100, 720}));
    c.add(10, 10);  // empty: nothing
    EXPECT_EQ(c.count(), 1);
}

TEST(RowCover, PastItsBandsForgetsTheNarrowestAndNeverClaimsARowNotAdded) {
    RowCover c;
    // Six separate bands of widths 10, 2, 30, 4, 20, 8.
    const std::vector<std::pair<int, int>> added{{0, 10}, {20, 22}, {40, 70}, {80, 84}, {100, 120}, {130, 138}};
    for (auto [a, b] : added) c.add(a, b);
    ASSERT_EQ(c.count(), RowCover::kBands);
    std::vector<std::pair<int, int>> kept;
    for (int i = 0; i < c.count(); ++i) kept.push_back(c.band(i));
    EXPECT_EQ(kept, (std::vector<std::pair<int, int>>{{0, 10}, {40, 70}, {100, 120}, {130, 138}}));
    for (int y = 0; y < 150; ++y) {
        bool wasAdded = false;
        for (auto [a, b] : added) wasAdded = wasAdded || (y >= a && y < b);
        if (!wasAdded) {
            EXPECT_FALSE(c.covers(y, y + 1)) << "row " << y;
        }
    }
}

// An asymmetric test picture: every pixel's colour names its place.
Bitmap gradient(int w, int h) {
    Bitmap b;
    b.w = w;
    b.h = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.rgba.insert(b.rgba.end(), {std::uint8_t(x * 8), std::uint8_t(y * 8), 99, 255});
    return b;
}

Bitmap::Pixel argbAt(const TurnedPixels& t, int x, int y) {
    const std::uint32_t p = t.argb[std::size_t(y) * std::size_t(t.w) + std::size_t(x)];
    return {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p), std::uint8_t(p >> 24)};
}

bool same(Bitmap::Pixel a, Bitmap::Pixel b, int tol = 0) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol && std::abs(a.a - b.a) <= tol;
}

TEST(TurnBitmap, QuarterTurnsAndMirrorsMovePixelsExactly) {
    const Bitmap src = gradient(10, 6);
    struct Case {
        const char* what;
        double degrees;
        bool flipX, flipY;
        int w, h;
        // Where the source pixel (x, y) lands.
        std::pair<int, int> (*to)(int x, int y);
    };
    const std::vector<Case> cases{
        {"unturned", 0, false, false, 10, 6, [](int x, int y) { return std::pair{x, y}; }},
        {"mirrored sideways", 0, true, false, 10, 6, [](int x, int y) { return std::pair{9 - x, y}; }},
        {"mirrored upside down", 0, false, true, 10, 6, [](int x, int y) { return std::pair{x, 5 - y}; }},
        // Clockwise on screen (y down): the top-left corner goes to the top-right; the turned
        // box is 6 x 10, centred on the box's centre.
        {"a quarter turn clockwise", 90, false, false, 6, 10, [](int x, int y) { return std::pair{5 - y, x}; }},
        {"half a turn", 180, false, false, 10, 6, [](int x, int y) { return std::pair{9 - x, 5 - y}; }},
        {"a quarter turn back", -90, false, false, 6, 10, [](int x, int y) { return std::pair{y, 9 - x}; }},
    };
    TurnedPixels out;
    for (const Case& c : cases) {
        turnBitmap(src, 10, 6, c.degrees, c.flipX, c.flipY, out);
        ASSERT_EQ(out.w, c.w) << c.what;
        ASSERT_EQ(out.h, c.h) << c.what;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 10; ++x) {
                auto [tx, ty] = c.to(x, y);
                ASSERT_TRUE(same(argbAt(out, tx, ty), src.at(x, y), 1)) << c.what << " at " << x << "," << y;
            }
    }
}

TEST(TurnBitmap, StretchesOverItsBoxAndLeavesTheCornersOfATurnClear) {
    // A 4 x 4 opaque picture over an 8 x 8 box: twice its size.
    Bitmap src = gradient(4, 4);
    TurnedPixels out;
    turnBitmap(src, 8, 8, 0, false, false, out);
    ASSERT_EQ(out.w, 8);
    EXPECT_TRUE(same(argbAt(out, 4, 4), src.at(2, 2), 12));
    // An eighth of a turn: the bounds grow to hold the corners, which are outside the picture.
    const Bitmap square = rowsOf(40, repeat({{255, 40}}));
    turnBitmap(square, 40, 40, 45, false, false, out);
    EXPECT_EQ(out.w, 58);  // 40 * sqrt 2 = 56.6, grown by 9 pixels a side
    EXPECT_EQ(out.h, 58);
    EXPECT_EQ(argbAt(out, 0, 0).a, 0);
    EXPECT_EQ(argbAt(out, 57, 57).a, 0);
    EXPECT_EQ(argbAt(out, 29, 29).a, 255);
    EXPECT_EQ(argbAt(out, 29, 2).a, 255);   // the top corner of the diamond
    EXPECT_EQ(argbAt(out, 10, 10).a, 0);    // beside it, outside
    // An odd box keeps odd bounds: a mirror of a 5 x 3 picture is 5 x 3, a quarter turn 3 x 5.
    turnBitmap(gradient(5, 3), 5, 3, 0, true, false, out);
    EXPECT_EQ(std::pair(out.w, out.h), std::pair(5, 3));
    turnBitmap(gradient(5, 3), 5, 3, 90, false, false, out);
    EXPECT_EQ(std::pair(out.w, out.h), std::pair(3, 5));
    // Nothing to turn: clear bounds, never a read outside.
    turnBitmap(Bitmap{}, 5, 3, 30, false, false, out);
    EXPECT_GT(out.w, 0);
    for (std::uint32_t p : out.argb) EXPECT_EQ(p, 0u);
}

TEST(TurnStep, QuantisesEveryAngleOntoAWholeTurnFinerForLargerBoxes) {
    const int steps = turnStepsPerTurn(250, 250);
    // A corner of a 250 px box is 177 px out: steps of 2 / 177 radians, about a third of a degree.
    EXPECT_GE(steps, 1100 / 2);
    EXPECT_LE(steps, 1200 / 2 + 10);
    EXPECT_GT(turnStepsPerTurn(1000, 1000), steps);
    EXPECT_GE(turnStepsPerTurn(1, 1), 8);
    struct Case {
        double degrees;
        int step;
    };
    const int n = 360;
    for (Case c : std::vector<Case>{{0, 0}, {1, 1}, {1.4, 1}, {1.6, 2}, {359.6, 0}, {360, 0}, {720 + 90, 90}, {-90, 270},
                                    {-0.2, 0}, {std::nan(""), 0}, {INFINITY, 0}}) {
        const int got = turnStep(c.degrees, n);
        EXPECT_GE(got, 0);
        EXPECT_LT(got, n);
        EXPECT_EQ(got, c.step) << c.degrees;
    }
    EXPECT_EQ(turnStep(10, 0), 0);
}

}  // namespace
}  // namespace eng::test
