// The demo scene, drawn headless, against the picture we checked in. A change that moves,
// recolours or drops anything on screen shows up here; font hinting and rounding do not.
//
// After a deliberate change to the demo or the renderer, look at the new picture and replace
// the reference:
//   build/nuko --headless --scene scenes/demo.json --seconds 1.5 --seed 7 --store :memory:
//       --input tests/fixtures/reference/demo_input.txt --screenshot tests/fixtures/reference/demo.png
// (one command line).
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <memory>

#include "tests/e2e/run_binary.h"

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface loadRgba(const std::string& file) {
    Surface raw(IMG_Load(file.c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

struct Difference {
    double meanPerChannel = 0;  // 0..255
    double farPixels = 0;       // share of pixels with a channel off by more than 48
};

Difference compare(SDL_Surface* a, SDL_Surface* b) {
    Difference d;
    long long sum = 0, far = 0;
    const long long n = (long long)a->w * a->h;
    for (int y = 0; y < a->h; ++y) {
        auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w; ++x) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                int diff = std::abs(pa[x * 4 + c] - pb[x * 4 + c]);
                sum += diff;
                worst = std::max(worst, diff);
            }
            far += worst > 48;
        }
    }
    d.meanPerChannel = double(sum) / (n * 3);
    d.farPixels = double(far) / n;
    return d;
}

TEST(DemoScreenshot, MatchesTheReferencePicture) {
    const std::string fixtures = std::string(NUKO_SOURCE_DIR) + "/tests/fixtures/reference/";
    auto dir = e2e::tempDir("demo-shot");
    auto shot = (dir / "demo.png").string();
    auto r = e2e::runNuko("--headless --scene scenes/demo.json --seconds 1.5 --seed 7 --store :memory: --input " + fixtures +
                          "demo_input.txt --screenshot " + shot + " --report " + (dir / "r.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(e2e::readJson(dir / "r.json")["audio"]["plays"]["star"], 1) << "the button's sound";

    Surface got = loadRgba(shot), want = loadRgba(fixtures + "demo.png");
    ASSERT_TRUE(got) << IMG_GetError();
    ASSERT_TRUE(want) << IMG_GetError();
    ASSERT_EQ(got->w, want->w);
    ASSERT_EQ(got->h, want->h);
    Difference d = compare(got.get(), want.get());
    EXPECT_LT(d.meanPerChannel, 3.0) << "compare " << shot << " with the reference";
    EXPECT_LT(d.farPixels, 0.01) << "compare " << shot << " with the reference";
}

TEST(DemoScreenshot, ComparisonSeesAMissingSprite) {
    // The comparison must be able to fail: a picture with Nuko blotted out, as a lost sprite
    // would leave it, is called different.
    const std::string fixtures = std::string(NUKO_SOURCE_DIR) + "/tests/fixtures/reference/";
    auto dir = e2e::tempDir("demo-shot-broken");
    auto shot = (dir / "demo.png").string();
    auto r = e2e::runNuko("--headless --scene scenes/demo.json --seconds 1.5 --seed 7 --store :memory: --input " + fixtures +
                          "demo_input.txt --screenshot " + shot);
    ASSERT_EQ(r.status, 0) << r.output;
    Surface got = loadRgba(shot), want = loadRgba(fixtures + "demo.png");
    ASSERT_TRUE(got && want);
    // Knock out a block where Nuko walks, as a lost sprite would.
    SDL_Rect hole{300, 480, 140, 140};
    SDL_FillRect(got.get(), &hole, SDL_MapRGBA(got->format, 255, 0, 255, 255));
    EXPECT_GT(compare(got.get(), want.get()).farPixels, 0.01);
}

}  // namespace
