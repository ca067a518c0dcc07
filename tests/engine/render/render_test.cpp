// Drawing, headless: an offscreen software frame checked at known pixels (never a whole-image
// compare), cameras, sprites, animated sprites, text, lines, screenshots and the game binary.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/parallax_layer.h"
#include "engine/render/tiled_sprite.h"
#include "engine/render/frame_overlay.h"
#include "engine/input/input.h"
#include "engine/render/svg_raster.h"
#include "engine/render/text_label.h"
#include "tests/e2e/run_binary.h"
#include "tests/engine/core/test_probe.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;
constexpr float kDt = 1.f / 60.f;

const std::string kFixtureAssets = std::string(NUKO_SOURCE_DIR) + "/tests/fixtures/render";
std::string renderFixture(const std::string& name) { return kFixtureAssets + "/" + name; }

// Sets an environment variable (or removes it, for nullopt) for the lifetime of the object.
class EnvVar {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer be valid once the environment changes.
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    // A variable that was unset before is unset again rather than set to an empty string, since
    // code reading the environment can tell the two apart.
    ~EnvVar() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    // A copy would put the old value back a second time, perhaps after someone else had changed
    // the variable.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Just the pointer is kept, so the name must outlive the object. The string literals passed in
    // these tests do.
    const char* name_;
    // Stays nullopt when the variable did not exist, which tells the destructor to remove it.
    std::optional<std::string> old_;
};

struct Rgb {
    int r, g, b;
};
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kWhite{255, 255, 255};

::testing::AssertionResult isColour(const Bitmap& frame, int x, int y, Rgb want, int tol = 8) {
    Bitmap::Pixel p = frame.at(x, y);
    // The tolerance is inclusive and applies to each channel alone: with the default 8, a wanted
    // 255 accepts 247 and up, and a wanted 0 accepts up to 8.
    auto close = [tol](int got, int w) { return std::abs(got - w) <= tol; };
    if (close(p.r, want.r) && close(p.g, want.g) && close(p.b, want.b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is (" << int(p.r) << "," << int(p.g) << ","
                                         << int(p.b) << "), expected (" << want.r << "," << want.g << "," << want.b << ")";
}

// Screen pixel of a world point for a camera at the origin with orthographicSize 5 (72 px per unit).
int sx(float x) { return int(640 + x * 72); }
// World y grows upwards and pixel rows grow downwards, hence the minus: y = 1 is row 288 and y =
// -3 is row 576. Both helpers cut off the fraction, so probes are best kept a pixel or two away
// from an edge.
int sy(float y) { return int(360 - y * 72); }

// A world with one camera at the origin on black, drawing into an offscreen frame; the
// fixture sprites (tests/fixtures/render/sprites) stand in for the game's.
struct RenderTest : ::testing::Test {
    // Declared before the world on purpose: members are built in order and destroyed in reverse,
    // so the variable is set before the world exists and restored after it is gone.
    EnvVar assets{"NUKO_ASSETS", kFixtureAssets};
    World world{fixtureContent()};
    // Refers into the world above, so it must stay declared after it.
    RenderSystem& rs = world.system<RenderSystem>();
    Object* camera = nullptr;

    // Offscreen drawing has to be on before a test draws. The ASSERT ends the set-up there, and
    // gtest then skips the test body.
    void SetUp() override {
        ASSERT_TRUE(rs.useOffscreen());
        camera = world.createObject("Camera");
        // Smaller z is nearer, so at -10 the camera stands in front of sprites placed around z 0.
        camera->setPosition({0, 0, -10});
        auto* c = camera->add<Camera>();
        c->orthographicSize = 5;
        c->background = Color::black();
    }

    // R can be any component that has sprite, size and sortingOrder fields. The object is named
    // after its sprite, so two calls with the same picture give two objects of one name.
    template <class R = SpriteRenderer>
    R* sprite(const std::string& name, Vec3 at, Vec2 size = {2, 2}, int order = 0) {
        Object* o = world.createObject(name);
        o->setPosition(at);
        auto* r = o->add<R>();
        r->sprite = SpriteRef(name);
        r->size = size;
        r->sortingOrder = order;
        return r;
    }

    // Each call also moves the world on by one frame before reading the picture back, so
    // time-based behaviour advances with every draw. Tests that count frames must count these
    // calls too.
    Bitmap draw() {
        world.frame(kDt);
        Bitmap b;
        std::string error;
        EXPECT_TRUE(rs.captureFrame(b, &error)) << error;
        return b;
    }
};

// ---- the fixture scene and screenshots

TEST_F(RenderTest, FixtureSceneScreenshotShowsSortedSpritesTextAndAnimation) {
    // Drawing offscreen needs no display and no video driver.
    EnvVar noDriver("SDL_VIDEODRIVER", std::nullopt), noDisplay("DISPLAY", std::nullopt),
        noWayland("WAYLAND_DISPLAY", std::nullopt);
    // A world of its own, built while the three display variables are absent. The fixture's world
    // was made before they were removed and would prove nothing here.
    World w(fixtureContent());
    auto& r = w.system<RenderSystem>();
    ASSERT_TRUE(r.useOffscreen());
    ASSERT_TRUE(w.loadSceneNow(renderFixture("scene.json"))) << w.lastError();
    w.frame(kDt);
    // The process id keeps test processes running side by side from writing the same file.
    auto png = fs::temp_directory_path() / ("nuko-render-" + std::to_string(getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(r.saveScreenshot(png.string(), &error)) << error;

    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 means the bytes lie in the order r, g, b, a on any machine, whatever format the PNG
    // was loaded in, which is the layout the Bitmap is filled with below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    Bitmap shot;
    shot.w = rgba->w;
    shot.h = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found by the pitch, which can be larger than width times 4. Copying w * 4 bytes
        // from each row drops the padding, so the Bitmap is tightly packed.
        auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        shot.rgba.insert(shot.rgba.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    // Deleted before the size checks, so a failed ASSERT there leaves no file behind.
    fs::remove(png);
    ASSERT_EQ(shot.w, 1280);
    ASSERT_EQ(shot.h, 720);

    const Rgb background{0x20, 0x30, 0x40};
    EXPECT_TRUE(isColour(shot, 20, 700, background));
    // Pixel (568, 360), left of where the two sprites overlap.
    EXPECT_TRUE(isColour(shot, sx(-1), sy(0), kBlue)) << "blue alone";
    EXPECT_TRUE(isColour(shot, sx(1), sy(0), kRed)) << "the overlap: red has the higher sortingOrder";
    EXPECT_TRUE(isColour(shot, sx(3.5f), sy(1.5f), kRed)) << "red alone";
    EXPECT_TRUE(isColour(shot, sx(4.2f), sy(0), background)) << "past red's right edge";
    EXPECT_TRUE(isColour(shot, sx(-6), sy(-3), kRed)) << "the blinking sprite's first frame";

    // The title: white letters with a dark outline, on two lines above the sprites.
    int white = 0, ink = 0;
    // Pixels are counted over an area of 200 by 140 instead of probed one by one, so the check
    // does not hang on the exact shape or place of a letter.
    for (int y = 40; y < 180; ++y)
        for (int x = 540; x < 740; ++x) {
            auto p = shot.at(x, y);
            if (p.r > 235 && p.g > 235 && p.b > 235) ++white;
            if (std::abs(p.r - 0x2B) < 10 && std::abs(p.g - 0x1B) < 10 && std::abs(p.b - 0x3D) < 10) ++ink;
        }
    EXPECT_GT(white, 800);
    EXPECT_GT(ink, 200);

    // Half a second later (2 frames per second) the blinker shows its second frame.
    for (int i = 0; i < 30; ++i) w.frame(kDt);
    // The 30 frames above add 0.5 s, the length of one animation frame at 2 per second, to the
    // single frame drawn before the first screenshot.
    Bitmap later;
    ASSERT_TRUE(r.captureFrame(later));
    EXPECT_TRUE(isColour(later, sx(-6), sy(-3), kBlue));
    EXPECT_EQ(w.find("Blinker")->get<SpriteRenderer>()->sprite.name(), "blue") << "an AnimatedSprite is a SpriteRenderer";
}

// The cases share one render system and run in order: the first needs that no frame has been
// drawn, the second draws one, and the third takes the target away, so it has to come last.
TEST_F(RenderTest, ScreenshotFailuresSayWhy) {
    struct Case {
        const char* name;
        // Returns the result of the save, which has to be false, and fills in the reason.
        std::function<bool(std::string&)> attempt;
        std::string message;
    };
    std::vector<Case> cases = {
        {"before any frame", [&](std::string& e) { return rs.saveScreenshot("/tmp/never.png", &e); }, "no frame has been drawn"},
        {"into a missing folder",
         [&](std::string& e) {
             // With a frame drawn, the missing folder is the one thing left that can fail. Without
             // it the message of the first case would come instead.
             world.frame(kDt);
             return rs.saveScreenshot("/nonexistent-dir/shot.png", &e);
         },
         "cannot write the screenshot /nonexistent-dir/shot.png"},
        {"with nothing to draw into",
         [&](std::string& e) {
             rs.attachRenderer(nullptr, 1);
             return rs.saveScreenshot("/tmp/never.png", &e);
         },
         "no window or offscreen frame"},
    };
    for (auto& c : cases) {
        std::string error;
        // Both halves matter: the call must report failure, and its text must contain the expected
        // part, so wording around that part may change freely.
        EXPECT_FALSE(c.attempt(error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

// ---- order of drawing

TEST_F(RenderTest, SortingOrderThenDepthThenCreationOrder) {
    struct Case {
        const char* name;
        int orderA;
        float zA;
        int orderB;
        float zB;
        bool aCreatedFirst;
        bool aEnabled;
        Rgb top;  // A is red, B is blue
    };
    const std::vector<Case> cases = {
        {"higher sortingOrder on top", 1, 0, 0, 0, true, true, kRed},
        {"higher sortingOrder on top, created first or not", 1, 0, 0, 0, false, true, kRed},
        {"same order: nearer (smaller z) on top", 0, 0, 0, 5, true, true, kRed},
        {"same order: farther underneath", 0, 5, 0, 0, false, true, kBlue},
        {"same order and z: later created on top", 0, 0, 0, 0, true, true, kBlue},
        {"same order and z: later created on top, the other way", 0, 0, 0, 0, false, true, kRed},
        {"sortingOrder beats z", 1, 50, 0, -50, true, true, kRed},
        {"a disabled renderer is not drawn", 1, 0, 0, 0, true, false, kBlue},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, so neither creation order nor leftover sprites carry over
        // from the case before.
        World w(fixtureContent());
        auto& r = w.system<RenderSystem>();
        ASSERT_TRUE(r.useOffscreen());
        w.createObject("Camera")->add<Camera>()->orthographicSize = 5;
        // The object is created inside the lambda, so the order of the calls to make is the
        // creation order that the cases vary.
        auto make = [&](const char* sprite, int order, float z) {
            Object* o = w.createObject(sprite);
            o->setPosition({0, 0, z});
            auto* s = o->add<SpriteRenderer>();
            s->sprite = SpriteRef(sprite);
            s->size = {2, 2};
            s->sortingOrder = order;
            return s;
        };
        // Kept for A alone, because A is the one that a case may disable.
        SpriteRenderer* a = nullptr;
        // Red is made either here or after blue. With equal order and z that decides the result:
        // blue second gives blue on top, red second gives red.
        if (c.aCreatedFirst) a = make("red", c.orderA, c.zA);
        make("blue", c.orderB, c.zB);
        if (!c.aCreatedFirst) a = make("red", c.orderA, c.zA);
        a->setEnabled(c.aEnabled);
        w.frame(kDt);
        Bitmap b;
        ASSERT_TRUE(r.captureFrame(b));
        // Both sprites are 2 x 2 units around the origin and so cover the centre pixel, which
        // shows the one drawn last.
        EXPECT_TRUE(isColour(b, 640, 360, c.top)) << c.name;
    }
}

TEST_F(RenderTest, CamerasDrawInDepthOrderAndScreenSpaceGoesOnTop) {
    auto* main = camera->get<Camera>();
    Object* second = world.createObject("Second camera");
    // At size 5 a camera sees about 8.9 units to either side, so one at x = 100 sees 91.1 to 108.9
    // and shares no sprite with the main camera at 0.
    second->setPosition({100, 0, -10});
    auto* cam2 = second->add<Camera>();
    cam2->orthographicSize = 5;
    cam2->background = {0, 1, 0, 1};
    sprite("red", {0, 0, 0});
    // Three units right of the second camera's centre, so it lands at screen x sx(3). Its low
    // sortingOrder does not hide it, because sprites are sorted within a camera and this camera
    // may draw later.
    sprite("blue", {103, 0, 0}, {2, 2}, -100);
    Object* hud = world.createObject("Hud");
    hud->setPosition({640, 720 - 360, 0});  // the screen's centre, y up
    auto* label = hud->add<TextLabel>();
    label->text = "HUD";
    label->screenSpace = true;
    label->size = 90;
    // Lower than any sprite here: if the label were sorted among the sprites, it would end up
    // underneath them.
    label->sortingOrder = -1000;

    struct Case {
        float depthMain, depthSecond;
        bool secondClears;
        Rgb corner, centreSprite;
    };
    for (const Case& c : std::vector<Case>{{0, 1, true, kGreen, kGreen},   // the second camera clears over the first
                                           {1, 0, true, kBlack, kRed},     // ... or is cleared over
                                           {0, 1, false, kBlack, kRed}}) { // not clearing, it draws over
        // The same objects serve all three cases; just depth and clearing change. The camera with
        // the higher depth draws later, so {1, 0} lets the main camera clear away what the second
        // one drew.
        main->depth = c.depthMain;
        cam2->depth = c.depthSecond;
        cam2->clearBackground = c.secondClears;
        Bitmap b = draw();
        EXPECT_TRUE(isColour(b, 5, 5, c.corner));
        // Pixel (575, 291) is near the top left corner of the red sprite, which spans 568 to 712
        // across and 288 to 432 down. That is above the rows where the text is counted, so letters
        // cannot cover it.
        EXPECT_TRUE(isColour(b, sx(-0.9f), sy(0.95f), c.centreSprite));
        // Left out when the main camera draws last, since its clearing wipes the blue sprite. Of
        // the three cases this skips the middle one.
        if (!c.secondClears || c.depthSecond > c.depthMain) {
            EXPECT_TRUE(isColour(b, sx(3), sy(0), kBlue)) << "the second camera's sprite";
        }
        int white = 0;
        // Requiring both red and green to be high leaves out the red sprite, the green background
        // and the black one, so what is counted is the label's white.
        for (int y = 300; y < 420; ++y)
            for (int x = 560; x < 720; ++x) white += b.at(x, y).g > 240 && b.at(x, y).r > 240;
        EXPECT_GT(white, 300) << "screen-space text over every camera";
    }
}

// ---- sprites

TEST_F(RenderTest, SpriteSizePivotFlipAndTransform) {
    // left_red_right_green is 128 x 64 art units: 2 x 1 world units, 144 x 72 pixels here.
    struct Probe {
        float x, y;  // world
        Rgb colour;
    };
    struct Case {
        const char* name;
        // Runs on a renderer that already shows the two-coloured picture at the origin; it changes
        // what the case is about and leaves the rest at the defaults.
        std::function<void(SpriteRenderer&)> setUp;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        {"art size", [](SpriteRenderer&) {}, {{-0.5f, 0, kRed}, {0.5f, 0, kGreen}, {0, 0.7f, kBlack}, {-1.1f, 0, kBlack}}},
        {"flipX", [](SpriteRenderer& s) { s.flipX = true; }, {{-0.5f, 0, kGreen}, {0.5f, 0, kRed}}},
        {"negative x scale", [](SpriteRenderer& s) { s.object().setLocalScale({-1, 1, 1}); }, {{-0.5f, 0, kGreen}, {0.5f, 0, kRed}}},
        {"flipX and negative scale cancel",
         [](SpriteRenderer& s) {
             // The flip mirrors the picture and the negative scale mirrors the object, so the two
             // together put red back on the left.
             s.flipX = true;
             s.object().setLocalScale({-1, 1, 1});
         },
         {{-0.5f, 0, kRed}, {0.5f, 0, kGreen}}},
        {"turned 90 degrees counter-clockwise", [](SpriteRenderer& s) { s.object().setLocalEulerAngles({0, 0, 90}); },
         {{0, -0.5f, kRed}, {0, 0.5f, kGreen}, {-0.7f, 0, kBlack}}},
        {"pivot at the bottom centre", [](SpriteRenderer& s) { s.pivot = {0.5f, 0}; },
         {{-0.5f, 0.5f, kRed}, {0.5f, 0.5f, kGreen}, {0, -0.2f, kBlack}}},
        {"pivot at the left, turned 90 degrees about it",
         [](SpriteRenderer& s) {
             // With the pivot on the left edge the picture reaches from x = 0 to 2 before the
             // turn. Turning it 90 degrees about that point maps this to y = 0 to 2: red from 0 to
             // 1, green from 1 to 2, nothing below 0.
             s.pivot = {0, 0.5f};
             s.object().setLocalEulerAngles({0, 0, 90});
         },
         {{0, 0.5f, kRed}, {0, 1.5f, kGreen}, {0, -0.3f, kBlack}}},
        {"height given, width follows the aspect", [](SpriteRenderer& s) { s.size = {0, 2}; },
         {{-1.5f, 0.8f, kRed}, {1.5f, -0.8f, kGreen}, {-2.2f, 0, kBlack}}},
        {"both sides given: stretched", [](SpriteRenderer& s) { s.size = {1, 1}; },
         {{-0.3f, 0, kRed}, {0.3f, 0, kGreen}, {-0.7f, 0, kBlack}}},
        {"scaled by its parent",
         [this](SpriteRenderer& s) {
             Object* parent = world.createObject("Parent");
             parent->setLocalScale({2, 2, 1});
             // With false the child's local values stay as they are, so the parent's scale takes
             // effect: 2 x 1 units become 4 x 2, with edges at x = -2 and 2. The probe at -2.2 is
             // therefore background.
             s.object().setParent(parent, false);
         },
         {{-1.8f, 0.8f, kRed}, {1.8f, -0.8f, kGreen}, {-2.2f, 0, kBlack}}},
        {"tinted, half transparent",
         [](SpriteRenderer& s) {
             s.sprite = SpriteRef("white");
             // Tint and then alpha over black: red is 255 * 0.5 = 127.5, green is 0, blue is 255 *
             // 0.5 * 0.5 = 63.75, which gives the expected 128, 0, 64.
             s.color = {1, 0, 0.5f, 0.5f};
         },
         {{0, 0, {128, 0, 64}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* o = world.createObject("Sprite");
        auto* s = o->add<SpriteRenderer>();
        s->sprite = SpriteRef("left_red_right_green");
        c.setUp(*s);
        Bitmap b = draw();
        for (auto& p : c.probes) EXPECT_TRUE(isColour(b, sx(p.x), sy(p.y), p.colour)) << "at world (" << p.x << ", " << p.y << ")";
        // The root is destroyed rather than the sprite itself, because one case puts the sprite
        // under a parent, which has to go as well before the next case draws.
        world.destroy(o->root());
        world.frame(kDt);
    }
}

TEST_F(RenderTest, TweenedSizeReusesAFewTexturesAndStaysExact) {
    auto* s = sprite("red", {0, 0, 0});
    for (int i = 0; i <= 60; ++i) {
        // Every one of the 61 frames has a new size, from 2 to 2.5 units. A texture made for each
        // would be far above the limit checked below.
        float side = 2.f + 0.5f * float(i) / 60.f;  // 144 to 180 pixels
        s->size = {side, side};
        Bitmap b = draw();
        if (i == 60) {
            // At 2.5 units the right edge is 1.25 units out, at column 730. Columns 728 and 732
            // show that a texture larger than needed is still drawn at the true size.
            EXPECT_TRUE(isColour(b, sx(1.25f) - 2, 360, kRed));
            EXPECT_TRUE(isColour(b, sx(1.25f) + 2, 360, kBlack));
        }
    }
    const std::size_t whileTweening = rs.textureCount();
    EXPECT_LE(whileTweening, 12u) << "sizes are rounded up to a step";
    EXPECT_GE(whileTweening, 2u) << "its first size, and a step above it for the rest of the tween";
    // The size no longer changes in these frames, so the sprite counts as at rest and gets its
    // exact texture.
    for (int i = 0; i < 12; ++i) draw();
    EXPECT_EQ(rs.textureCount(), whileTweening + 1) << "at rest, one texture of exactly the drawn size";
}

TEST(RasterSteps, ALadderAtMostAFifthAboveTheSize) {
    struct Case {
        float pixels;
        int step;
    };
    // Covers both ends as well as the middle: a fraction of a pixel still gives 1, a size that is
    // a step already stays (256), and anything huge stops at 8192.
    for (Case c : {Case{0.2f, 1}, {1, 1}, {2.5f, 3}, {9, 10}, {33, 39}, {145, 153}, {256, 256}, {8000, 8192}, {1e9f, 8192}})
        EXPECT_EQ(RenderSystem::rasterSize(c.pixels), c.step) << c.pixels;
    // Ends well below the 8192 limit, above which a step could no longer be at least as large as
    // the size asked for.
    for (int n = 1; n < 4000; ++n) {
        const int s = RenderSystem::rasterSize(float(n));
        ASSERT_GE(s, n);
        // The factor bounds the waste and the added 1 leaves room for rounding up. For 33 the
        // bound is ceil(39.27) + 1 = 41, and the table above gives 39.
        ASSERT_LE(s, int(std::ceil(n * 1.19f)) + 1) << n;
        ASSERT_EQ(RenderSystem::rasterSize(float(s)), s) << "a step is its own step";
    }
}

// A sprite that pops (grows from nothing past its size, then settles), as a picked-up stardust
// does, again and again: its first pop makes a few steps, later ones make nothing, even after a
// long rest; it is drawn at exactly its size at rest; and a sweep over many sizes keeps a bounded
// number of textures.
TEST_F(RenderTest, APoppingSpriteIsDrawnFromAFewKeptStepsAndExactlyAtRest) {
    auto* s = sprite("red", {0, 0, 0});
    // Asks for the texture of that size and sees whether the count grew; no growth means it was
    // there already. When the answer is no, the question itself has created the texture, so later
    // counts include it.
    auto exactly = [&](int side) {
        const std::size_t made = rs.textureCount();
        rs.texture("red", side, side);
        return rs.textureCount() == made;
    };
    auto pop = [&] {
        for (int i = 1; i <= 30; ++i) {
            // In 30 frames the side grows in a straight line from 0 to 1.2 times 2 units at t =
            // 0.7, then falls back to exactly 2 at t = 1. In pixels that is up to 172.8 and back
            // to 144.
            const float t = float(i) / 30.f, side = 2.f * (t < 0.7f ? 1.2f * t / 0.7f : 1.2f - 0.2f * (t - 0.7f) / 0.3f);
            s->size = {side, side};
            draw();
            // Mid-growth check at t = 0.4: the side is 2 * 1.2 * 0.4 / 0.7 = 1.371 units or 98.7
            // pixels, so half is 49 and the probes are at columns 687 and 691. The extra draw
            // holds this size for a second frame.
            if (i == 12) {
                const Bitmap b = draw();
                const int half = int(side * 36);
                EXPECT_TRUE(isColour(b, 640 + half - 2, 360, kRed)) << "the whole box, at " << side * 72 << " pixels";
                EXPECT_TRUE(isColour(b, 640 + half + 2, 360, kBlack));
            }
        }
        // Ten frames at the final size let the sprite come to rest before the textures are
        // counted.
        for (int i = 0; i < 10; ++i) draw();
    };
    for (int i = 0; i < 10; ++i) draw();  // at rest first, as a stardust waits to be picked up
    pop();
    // Taken after the first pop has settled; the two later pops are measured against this same
    // number.
    const std::size_t afterFirst = rs.textureCount();
    EXPECT_LE(afterFirst, 10u) << "a handful of steps and the size at rest";
    EXPECT_TRUE(exactly(144)) << "at rest at 2 units: 144 pixels exactly";
    Bitmap b = draw();
    EXPECT_TRUE(isColour(b, sx(1) - 2, 360, kRed));
    EXPECT_TRUE(isColour(b, sx(1) + 2, 360, kBlack));
    pop();
    EXPECT_EQ(rs.textureCount(), afterFirst) << "the second pop draws from the steps of the first";
    // About 6.7 seconds of game time. The sprite is still drawn throughout, which is what should
    // keep its unused steps alive.
    for (int i = 0; i < 400; ++i) draw();  // longer than an unused texture is kept
    pop();
    EXPECT_EQ(rs.textureCount(), afterFirst) << "steps stay while the sprite is drawn at all";

    for (int i = 0; i <= 120; ++i) {
        // 121 different sizes, each seen for a single frame, so the sprite never rests and the
        // number of textures depends on the steps alone.
        const float side = 0.05f + 6.f * float(i) / 120.f;  // 3.6 to 436 pixels
        s->size = {side, side};
        b = draw();
        if (i == 120) {
            // The last side is 6.05 units or 435.6 pixels, so the box reaches 217.8 columns from
            // the centre and a probe at 210 is just inside.
            EXPECT_TRUE(isColour(b, 640 + 210, 360, kRed)) << "drawn over the whole box";
        }
    }
    EXPECT_LE(rs.textureCount(), 12u + 4u) << "the steps a sprite keeps are bounded";
}

// Two objects drawing one picture at two sizes at rest (a fade's cover and a bar) are drawn
// from textures of exactly their sizes from the first frame, as one alone is, while a third
// one's tween is rounded; a fourth, at rest from its tenth frame on, settles on its own size.
TEST_F(RenderTest, OnePictureAtRestAtTwoSizesIsDrawnExactlyAtBoth) {
    sprite("red", {-2, 0, 0}, {2.05f, 2.05f});  // 147.6 output pixels: 147 exactly, 152 rounded
    sprite("red", {2, 0, 0}, {3.05f, 3.05f});   // 219.6: 219 exactly, 224 rounded
    auto* tweened = sprite("red", {0, 3, 0}, {1, 1});
    auto* stops = sprite("red", {0, -3, 0}, {1, 1});
    // As a side effect a size that is not there gets created, so asking about the same size twice
    // would answer yes the second time.
    auto exactly = [&](int side) {
        const std::size_t made = rs.textureCount();
        rs.texture("red", side, side);
        return rs.textureCount() == made;  // it was there: drawn at exactly that size
    };
    for (int i = 0; i < 20; ++i) {
        const float side = 1.f + 0.01f * float(i);
        tweened->size = {side, side};
        // Changes up to i = 9, where it stays at 1.09 + 0.5 = 1.59 units. That is 114.48 pixels,
        // and the fraction is dropped, giving the 114 asked for below.
        if (i < 10) stops->size = {side + 0.5f, side + 0.5f};
        draw();
        // Asked right after the first frame: the two still sprites must not pass through a rounded
        // size first.
        if (i == 0) {
            EXPECT_TRUE(exactly(147));
            EXPECT_TRUE(exactly(219));
        }
    }
    EXPECT_TRUE(exactly(114)) << "at rest for ten frames at 1.59 units";
    // The last side is 1 + 0.01 * 19 = 1.19 units, or 85.68 pixels. It changed in the last frame
    // drawn, so there must be no texture of exactly 85.
    EXPECT_FALSE(exactly(85)) << "the tween's last size (1.19 units), while it moves";
}

TEST_F(RenderTest, BadDataIsRefusedAndMissingArtIsDrawnAsAChecker) {
    auto dir = e2e::tempDir("render-bad");
    struct Case {
        const char* component;
        // Parts that must all occur in the error: first the path to the field within the scene
        // file, then, in three of the four cases, the reason.
        std::vector<std::string> message;
    };
    const std::string missing = "\"no_such_sprite\", which does not exist";
    for (const Case& c : std::vector<Case>{
             {R"({"type": "SpriteRenderer", "sprite": "no_such_sprite"})", {"/objects/0/components/0/sprite", missing}},
             {R"({"type": "AnimatedSprite", "clips": [{"name": "a", "frames": ["red", "no_such_sprite"]}]})",
              {"/objects/0/components/0/clips", missing}},
             {R"({"type": "TextLabel", "align": "diagonal"})",
              {"/objects/0/components/0/align", "one of \"left\" \"centre\" \"right\""}},
             {R"({"type": "Camera", "background": "blue"})", {"/objects/0/components/0/background"}},
         }) {
        auto file = dir / "scene.json";
        // Wraps the component in the smallest scene, with one object and one component, which is
        // why the paths begin with /objects/0/components/0. The stream is a temporary that closes
        // at the end of this statement, so the file is complete before it is loaded.
        std::ofstream(file) << R"({"name": "Bad", "objects": [{"name": "X", "components": [)" << c.component << "]}]}";
        EXPECT_FALSE(world.loadSceneNow(file.string()));
        for (auto& part : c.message) EXPECT_NE(world.lastError().find(part), std::string::npos) << world.lastError();
    }
    EXPECT_NE(world.find("Camera"), nullptr) << "a refused scene leaves the running one";

    // Set from code, a missing sprite shows as the magenta and white checker, reported once.
    sprite("no_such_sprite", {0, 0, 0}, {4, 4});
    Bitmap b;
    // Three frames, so that a warning given in each frame would be counted three times below.
    for (int i = 0; i < 3; ++i) b = draw();
    int magenta = 0, white = 0;
    // An area of 216 by 216 pixels, well inside the 288 by 288 that the 4 x 4 sprite covers, so
    // its edges and the background play no part.
    for (int y = sy(1.5f); y < sy(-1.5f); ++y)
        for (int x = sx(-1.5f); x < sx(1.5f); ++x) {
            auto p = b.at(x, y);
            magenta += p.r > 240 && p.g < 20 && p.b > 240;
            white += p.r > 240 && p.g > 240 && p.b > 240;
        }
    EXPECT_GT(magenta, 1000);
    EXPECT_GT(white, 1000);
    int reports = 0;
    for (auto& w : world.warnings()) reports += w.find("no_such_sprite.svg") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

// A frame that meets many new sprites at once rasterises what it lacks ahead, several at once,
// then draws: the same pixels as the same sprites met one a frame, and a missing or an
// oversized sprite still reported once.
TEST_F(RenderTest, ManySpritesNewInAFrameAreRasterisedAheadAndDrawnTheSame) {
    // The defaults describe an upright, opaque, unflipped sprite, so a row names just what differs
    // from that.
    struct Placed {
        const char* sprite;
        Vec3 at;
        Vec2 size;
        float degrees = 0;
        float alpha = 1;
        bool flip = false;
    };
    const std::vector<Placed> placed = {
        {"red", {-6, 3, 0}, {2, 2}},
        {"blue", {-3, 3, 0}, {3, 1.5f}},
        {"white", {0, 3, 0}, {1, 1}, 30},
        {"left_red_right_green", {3, 3, 0}, {2, 2}, 0, 1, true},
        {"red", {6, 3, 0}, {1.5f, 1.5f}, 0, 0.5f},
        {"blue", {-6, 0, 0}, {2, 2}, -45, 0.8f},
        {"left_red_right_green", {-2, 0, 0}, {4, 2}},
        {"white", {2, 0, 0}, {2, 3}, 0, 0.4f},
        {"no_such_sprite", {6, 0, 0}, {2, 2}},
        {"red", {0, -3, 1}, {20, 2}, 0, 0.3f},
        {"blue", {0, 0, 5}, {36, 36}},  // 2592 pixels: past the screen's allowance, behind the others
        {"white", {-5, -3, 0}, {1, 1}, 90},
    };
    auto place = [&](World& w, const Placed& p) {
        Object* o = w.createObject(p.sprite);
        o->setPosition(p.at);
        // Positive angles turn counter-clockwise, so with the minus sign the table's degrees are
        // clockwise.
        o->setEulerAngles({0, 0, -p.degrees});
        auto* r = o->add<SpriteRenderer>();
        r->sprite = SpriteRef(p.sprite);
        r->size = p.size;
        // White leaves the colours alone; just the alpha of the row has an effect.
        r->color = {1, 1, 1, p.alpha};
        r->flipX = p.flip;
    };
    auto reports = [](World& w, const std::string& part) {
        return std::count_if(w.warnings().begin(), w.warnings().end(), [&](const std::string& m) { return m.find(part) != std::string::npos; });
    };

    draw();  // the camera's first frame: nothing to gather
    // Read after the empty first frame and compared after the next one, so the difference belongs
    // to the single frame that meets all the sprites.
    const std::size_t before = rs.prefetchedCount();
    for (const Placed& p : placed) place(world, p);
    const Bitmap atOnce = draw();
    // Twelve are placed, but white at 1 x 1 appears twice and one sprite has no art, so the number
    // may well be below twelve.
    EXPECT_GE(rs.prefetchedCount() - before, 8u);

    // The camera is set up exactly as in the fixture, position, size and background alike. Any
    // difference would show up in the comparison of the pictures.
    World late{fixtureContent()};
    auto& lateRs = late.system<RenderSystem>();
    ASSERT_TRUE(lateRs.useOffscreen());
    Object* cam = late.createObject("Camera");
    cam->setPosition({0, 0, -10});
    auto* lateCam = cam->add<Camera>();
    lateCam->orthographicSize = 5;
    lateCam->background = Color::black();
    late.frame(kDt);
    const std::size_t lateBefore = lateRs.prefetchedCount();
    // Same table in the same order as in the first world: with equal sortingOrder and z, creation
    // order decides what is on top, and several sprites are see-through.
    for (const Placed& p : placed) {
        place(late, p);
        late.frame(kDt);
    }
    for (int i = 0; i < 10; ++i) late.frame(kDt);  // until a picture met at a second size settles on it
    EXPECT_EQ(lateRs.prefetchedCount(), lateBefore) << "one new sprite a frame is not gathered";
    Bitmap oneAFrame;
    ASSERT_TRUE(lateRs.captureFrame(oneAFrame));
    // The sizes are compared first, so that a wrong frame size is reported as such and not as
    // differing pixels.
    ASSERT_EQ(atOnce.w, oneAFrame.w);
    EXPECT_TRUE(atOnce.rgba == oneAFrame.rgba) << "the frames differ";
    // The second world has drawn more than ten frames since it met the sprites, so the counts of 1
    // also show that the warnings are not repeated from frame to frame.
    for (World* w : {&world, &late}) {
        EXPECT_EQ(reports(*w, "no_such_sprite.svg"), 1);
        EXPECT_EQ(reports(*w, "larger than the screen allows"), 1);
    }
}

// ---- cameras

TEST(CameraTest, WorldAndScreenMapOntoEachOther) {
    struct Case {
        Vec3 at;
        float size;
    };
    // Varies position and size, including a camera off the origin in both axes and one at z 0.
    // Nothing is drawn, so no offscreen frame is set up.
    for (const Case& c : std::vector<Case>{{{0, 0, -10}, 5}, {{10, -4, -10}, 5}, {{3, 2, 0}, 13.5f}, {{-7, 1, 0}, 0.5f}}) {
        World w(fixtureContent());
        Object* o = w.createObject("Camera");
        o->setPosition(c.at);
        auto* cam = o->add<Camera>();
        cam->orthographicSize = c.size;
        Rect2 view = cam->viewBounds();
        EXPECT_NEAR(view.size().y, 2 * c.size, 1e-4);
        // The width follows from the height by the 16:9 shape of the 1280 x 720 screen: at size 5
        // the view is 10 high and 17.78 wide.
        EXPECT_NEAR(view.size().x, 2 * c.size * 16 / 9, 1e-3);
        // The 720 rows show twice the size, so a unit has 720 / (2 * size) pixels: 72 at size 5
        // and 720 at 0.5.
        EXPECT_NEAR(cam->pixelsPerUnit(), 360 / c.size, 1e-3);

        Vec2 centre = cam->worldToScreen(c.at);
        EXPECT_NEAR(centre.x, 640, 1e-3);
        EXPECT_NEAR(centre.y, 360, 1e-3);
        // The top of the view is its largest y in the world, but row 0 on the screen.
        Vec2 topLeft = cam->worldToScreen({view.min.x, view.max.y, 0});
        Vec2 bottomRight = cam->worldToScreen({view.max.x, view.min.y, 0});
        EXPECT_NEAR(topLeft.x, 0, 1e-2);
        EXPECT_NEAR(topLeft.y, 0, 1e-2);
        EXPECT_NEAR(bottomRight.x, 1280, 1e-2);
        EXPECT_NEAR(bottomRight.y, 720, 1e-2);

        for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1.5f, -2.25f, 3}, Vec3{-40, 17, -1}}) {
            // A screen point carries no depth, so the wanted z is handed in along with it. It must
            // come back untouched, hence the exact comparison, while x and y allow for rounding.
            Vec3 back = cam->screenToWorld(cam->worldToScreen(p), p.z);
            EXPECT_NEAR(back.x, p.x, 1e-3);
            EXPECT_NEAR(back.y, p.y, 1e-3);
            EXPECT_EQ(back.z, p.z);
        }
        Vec3 corner = cam->screenToWorld({0, 720});
        EXPECT_NEAR(corner.x, view.min.x, 1e-3) << "screen y is down, world y is up";
        EXPECT_NEAR(corner.y, view.min.y, 1e-3);
    }
}

// ---- text

// Rows and columns of a region that hold near-white (text) pixels.
struct Ink {
    int runsOfRows = 0;  // separate bands of inked rows
    // Starting values that any pixel replaces. If no ink is found, maxX stays below minX, which a
    // caller can test for.
    int minX = 1 << 30, maxX = -1;
};
// The region includes x0 and y0 but not x1 and y1.
Ink inkIn(const Bitmap& b, int x0, int y0, int x1, int y1) {
    Ink ink;
    bool inRun = false;
    for (int y = y0; y < y1; ++y) {
        bool any = false;
        for (int x = x0; x < x1; ++x) {
            auto p = b.at(x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) {
                any = true;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
            }
        }
        // A band is counted at its first inked row, so the rows ink, ink, empty, ink make two. For
        // text this means that a single empty row between two lines is enough to separate them.
        if (any && !inRun) ++ink.runsOfRows;
        inRun = any;
    }
    return ink;
}

TEST_F(RenderTest, TextBreaksLinesAtNewlines) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    Object* o = world.createObject("Label");
    o->setPosition({640, 360, 0});
    auto* label = o->add<TextLabel>();
    label->screenSpace = true;
    label->size = 40;
    // Zero means not measured yet. The first case fills it in, so the case with a single line has
    // to stay first.
    float oneLine = 0;
    for (const Case& c : std::vector<Case>{{"Score 42", {"Score 42"}},
                                           {"Score \n" + std::to_string(42), {"Score ", "42"}},
                                           {"A\nB\nC", {"A", "B", "C"}}}) {
        label->text = c.text;
        // Read before anything is drawn: the lines follow from the text alone. The break itself is
        // dropped, but the space before it stays, as in "Score ".
        EXPECT_EQ(label->lines(), c.lines);
        Bitmap b = draw();
        Ink ink = inkIn(b, 400, 100, 880, 620);
        EXPECT_EQ(ink.runsOfRows, int(c.lines.size())) << c.text;
        // Used for measuring only, so it gets no renderer to draw into.
        DrawContext dc(rs, nullptr, 1);
        Vec2 block = dc.measureText(c.text, label->style(40));
        if (oneLine == 0) oneLine = block.y;
        // The block's height has to be a whole multiple of one line's height, so three lines
        // measure exactly three times the first case.
        EXPECT_FLOAT_EQ(block.y, oneLine * float(c.lines.size())) << c.text;
    }
}

TEST_F(RenderTest, TextAlignsOnItsAnchor) {
    // 17.8 units are 1281.6 pixels and 10 units are 720, which covers the whole frame.
    sprite("red", {0, 0, 0}, {17.8f, 10}, 100);  // the world behind: no white anywhere
    Object* o = world.createObject("Label");
    o->setPosition({640, 360, 0});
    auto* label = o->add<TextLabel>();
    label->screenSpace = true;
    label->text = "Wide text";
    label->size = 48;
    for (TextAlign a : {TextAlign::Left, TextAlign::Centre, TextAlign::Right}) {
        label->align = a;
        Bitmap b = draw();
        Ink ink = inkIn(b, 0, 200, 1280, 520);
        // Fails if no ink was found, as maxX is then -1; the edge computed below would mean
        // nothing.
        ASSERT_GT(ink.maxX, ink.minX);
        EXPECT_GT(ink.maxX - ink.minX, 150);
        // The side that should sit on the anchor: the left end of the ink, its right end, or the
        // middle between them. Letters seldom fill their box to the very edge, hence the few
        // pixels of slack.
        int edge = a == TextAlign::Left ? ink.minX : a == TextAlign::Right ? ink.maxX : (ink.minX + ink.maxX) / 2;
        EXPECT_NEAR(edge, 640, 6) << "alignment " << int(a);
    }
}

// ---- lines

TEST_F(RenderTest, LineRendererDrawsWorldAndLocalLines) {
    Object* o = world.createObject("Line");
    auto* line = o->add<LineRenderer>();
    line->points = {{-4, 0, 0}, {4, 0, 0}};
    line->width = 0.5f;
    line->color = {0, 1, 0, 1};
    Bitmap b = draw();
    EXPECT_TRUE(isColour(b, sx(0), sy(0), kGreen));
    // Near the left end and 0.2 above the middle: inside the half width of 0.25, so the line has
    // its full thickness there.
    EXPECT_TRUE(isColour(b, sx(-3.9f), sy(0.2f), kGreen));
    EXPECT_TRUE(isColour(b, sx(0), sy(0.35f), kBlack)) << "half the width is 0.25";
    // The rounding adds at most half the width, so the line ends at 4.25.
    EXPECT_TRUE(isColour(b, sx(4.4f), sy(0), kBlack)) << "past the rounded end";
    // The points now count from the object: scaled by 0.5 and moved up by 2, they run from x = -2
    // to 2 at y = 2. The old place at y = 0 must be empty again.
    line->useWorldSpace = false;
    o->setPosition({0, 2, 0});
    o->setLocalScale({0.5f, 1, 1});
    b = draw();
    EXPECT_TRUE(isColour(b, sx(1.9f), sy(2), kGreen));
    EXPECT_TRUE(isColour(b, sx(0), sy(0), kBlack));
    EXPECT_TRUE(isColour(b, sx(2.5f), sy(2), kBlack)) << "local points follow the object's scale";
}

// ---- animated sprites

class AnimDone : public Component {
public:
    int calls = 0;
    // Takes no arguments and is called by its name, so the registration below is what makes it
    // reachable.
    void Done() { ++calls; }
    ENG_NO_FIELDS(AnimDone)
};
ENG_REGISTER(AnimDone, ENG_METHOD(AnimDone, Done));

struct AnimTest : ::testing::Test {
    World world{fixtureContent()};
    // The scene needs no camera, as these tests look at the animation's state and never at pixels.
    Object* o = world.createObject("Anim", nullptr);
    AnimatedSprite* anim = nullptr;
    AnimDone* receiver = nullptr;
    int callbacks = 0;
    std::string completedClip;

    void SetUp() override {
        Object* holder = world.createObject("Holder");
        holder->setActive(false);  // fields first, then Awake plays the default clip
        // Under an inactive parent the object is inactive too, so the component added next does
        // not wake until the fields are filled in.
        o->setParent(holder);
        anim = o->add<AnimatedSprite>();
        anim->size = {1, 1};  // the frames are names only: no art to take a size from
        auto frames = [](const char* prefix) {
            std::vector<SpriteRef> f;
            // Names count from 1 and frame indices from 0, so index i shows the name ending in i +
            // 1.
            for (int i = 1; i <= 4; ++i) f.emplace_back(prefix + std::to_string(i));
            return f;
        };
        // Two clips of four frames at 10 frames per second; the last value says whether the clip
        // loops.
        anim->clips = {{"walk", frames("walk_"), 10, true}, {"jump", frames("jump_"), 10, false}};
        anim->defaultClip = "walk";
        // Completion is reported in two ways, by a method name sent to the object and by the
        // function below. Both are counted, in receiver->calls and in callbacks.
        anim->onCompleteMethod = "Done";
        anim->onComplete = [this](AnimatedSprite&, const std::string& clip) {
            ++callbacks;
            completedClip = clip;
        };
        receiver = o->add<AnimDone>();
        // This wakes the object: everything above has to be set by now, since the default clip
        // starts here.
        holder->setActive(true);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kDt);
    }
};

TEST_F(AnimTest, LoopingClipStepsAtItsFrameRateAndWraps) {
    EXPECT_EQ(anim->currentClip(), "walk");
    EXPECT_EQ(anim->sprite.name(), "walk_1") << "the default clip shows from Awake";
    // 10 frames per second at 60 game frames per second: a new sprite every 6 frames.
    struct Step {
        int totalFrames, index;
    };
    int done = 0;
    // The index is the total divided by 6, without the remainder, modulo 4: 23 gives 3, 24 wraps
    // to 0, and 240 is 40 steps or ten full rounds, so 0 again.
    for (Step s : std::vector<Step>{{1, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {23, 3}, {24, 0}, {30, 1}, {240, 0}}) {
        // The totals count from the start, so just the difference to the previous row is run. The
        // rows must therefore be in rising order.
        frames(s.totalFrames - done);
        done = s.totalFrames;
        EXPECT_EQ(anim->currentFrame(), s.index) << "after " << s.totalFrames << " frames";
        EXPECT_EQ(anim->sprite.name(), "walk_" + std::to_string(s.index + 1));
    }
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(callbacks, 0) << "a looping clip never completes";
    world.setTimeScale(0);
    // With time running, 20 frames would move on to index 3, so an unchanged 0 shows that the clip
    // really stood still.
    frames(20);
    EXPECT_EQ(anim->currentFrame(), 0) << "game time stands still";
}

TEST_F(AnimTest, ClipThatDoesNotLoopStopsOnItsLastFrameAndReportsOnce) {
    anim->play("jump");
    // The last frame appears after 18 frames and stays its full 0.1 s, so after 23 the clip is
    // still playing and nothing is reported.
    frames(23);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(anim->currentFrame(), 3);
    EXPECT_EQ(callbacks, 0);
    frames(1);  // 0.4 s: four frames of 0.1 s are over
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->sprite.name(), "jump_4");
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(completedClip, "jump");
    EXPECT_EQ(receiver->calls, 1) << "onCompleteMethod is sent to the object";
    // Another second must neither report again nor change the sprite shown.
    frames(60);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(receiver->calls, 1);
    EXPECT_EQ(anim->sprite.name(), "jump_4");

    // A callback may start the next clip.
    anim->onComplete = [](AnimatedSprite& a, const std::string&) { a.play("walk"); };
    anim->play("jump");
    frames(24);
    // The new clip was started from inside the report, so finishing the old one must not stop or
    // replace it afterwards.
    EXPECT_EQ(anim->currentClip(), "walk");
    EXPECT_TRUE(anim->isPlaying());
    // The named method is sent for the second completion as well, although the function had
    // started another clip.
    EXPECT_EQ(receiver->calls, 2);
}

TEST_F(AnimTest, PauseResumeStopAndPlay) {
    frames(6);
    ASSERT_EQ(anim->currentFrame(), 1);
    anim->pause();
    // Without the pause these 30 frames would be five steps, from index 1 round to 2.
    frames(30);
    EXPECT_EQ(anim->currentFrame(), 1);
    EXPECT_TRUE(anim->isPaused());
    anim->resume();
    // The pause must not be caught up on: one step's worth of frames leads to the next index, 2.
    frames(6);
    EXPECT_EQ(anim->currentFrame(), 2);

    anim->play("walk");  // already playing: goes on
    EXPECT_EQ(anim->currentFrame(), 2);
    anim->restart("walk");
    EXPECT_EQ(anim->currentFrame(), 0);

    // Moves on to index 1 first, so that the return to the first frame by stop can be seen.
    frames(6);
    anim->stop();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->sprite.name(), "walk_1");
    frames(12);
    EXPECT_EQ(anim->currentFrame(), 0);
    // After a stop, play starts the clip again, unlike above, where it left a running clip alone.
    anim->play("walk");
    frames(6);
    EXPECT_EQ(anim->currentFrame(), 1);

    // An unknown name keeps the current clip and leaves a warning that names both the object and
    // the clip.
    anim->play("fly");
    EXPECT_EQ(anim->currentClip(), "walk");
    EXPECT_NE(std::find(world.warnings().begin(), world.warnings().end(), "AnimatedSprite on \"Anim\" has no clip named \"fly\""),
              world.warnings().end());

    // Called by name (a message, a button, a timer).
    o->sendMessage("play", Json("jump"));
    // The argument travels as Json and has to arrive as the clip's name.
    EXPECT_EQ(anim->currentClip(), "jump");
    EXPECT_EQ(anim->sprite.name(), "jump_1");
}

// ---- the game binary

TEST(RenderBinary, HeadlessRunsWriteTheScreenshotsAsked) {
    // Set in this process so that the binary it starts inherits it.
    EnvVar assets("NUKO_ASSETS", kFixtureAssets);
    auto dir = e2e::tempDir("shots");
    // Ends in a space, because the arguments of each run are appended directly.
    std::string base = "--headless --store :memory: --scene " + renderFixture("scene.json") + " ";
    auto a = dir / "a.png", b = dir / "b.png", last = dir / "last.png";
    // The two timed screenshots are given with the later one first, so the result must not depend
    // on their order on the command line.
    auto r = e2e::runNuko(base + "--frames 30 --screenshot-at 0.25:" + b.string() + " --screenshot-at 0.1:" + a.string() +
                          " --screenshot " + last.string());
    ASSERT_EQ(r.status, 0) << r.output;
    for (auto& f : {a, b, last}) {
        SDL_Surface* s = IMG_Load(f.string().c_str());
        ASSERT_NE(s, nullptr) << f << ": " << IMG_GetError();
        EXPECT_EQ(s->w, 1280);
        EXPECT_EQ(s->h, 720);
        SDL_FreeSurface(s);
    }

    struct Case {
        std::string args, message;
    };
    for (const Case& c : std::vector<Case>{
             {"--frames 3 --screenshot /nonexistent-dir/x.png", "cannot write the screenshot /nonexistent-dir/x.png"},
             {"--frames 3 --screenshot-at 5:" + (dir / "late.png").string(), "no screenshot " + (dir / "late.png").string()},
         }) {
        auto bad = e2e::runNuko(base + c.args);
        // A screenshot that was asked for but not written makes the whole run fail. In the second
        // case three frames end long before second 5, so that moment never comes.
        EXPECT_EQ(bad.status, 1) << c.args << "\n" << bad.output;
        EXPECT_NE(bad.output.find(c.message), std::string::npos) << bad.output;
        // Exactly one line of output: the reason and nothing around it.
        EXPECT_EQ(std::count(bad.output.begin(), bad.output.end(), '\n'), 1) << bad.output;
    }
}


// ---- tiles and parallax

TEST_F(RenderTest, TiledSpriteCoversItsAreaWithATopRowOfItsOwn) {
    Object* o = world.createObject("Ground");
    o->setPosition({0, 0, 0});
    auto* t = o->add<TiledSprite>();
    t->sprite = SpriteRef("blue");
    t->topSprite = SpriteRef("red");
    // With tiles of 1 x 1 this makes four columns and three rows, of which the top one uses
    // topSprite.
    t->size = {4, 3};
    t->tileSize = {1, 1};
    t->pivot = {0.5f, 1};  // the top edge at the object: y from -3 to 0
    EXPECT_EQ(t->area().min, (Vec2{-2, -3}));
    EXPECT_EQ(t->area().max, (Vec2{2, 0}));
    Bitmap f = draw();
    EXPECT_TRUE(isColour(f, sx(-1.5f), sy(-0.5f), kRed)) << "top row";
    EXPECT_TRUE(isColour(f, sx(1.5f), sy(-0.5f), kRed));
    EXPECT_TRUE(isColour(f, sx(-1.5f), sy(-2.5f), kBlue)) << "rows below";
    // Column 641 is right beside the joint of two tiles at x = 0, where a gap would let the black
    // background through.
    EXPECT_TRUE(isColour(f, sx(0.02f), sy(-1.5f), kBlue)) << "no seam between tiles";
    EXPECT_TRUE(isColour(f, sx(2.3f), sy(-1.5f), kBlack)) << "nothing past the area";
    EXPECT_TRUE(isColour(f, sx(0), sy(0.3f), kBlack));
}

TEST(ParallaxLayerMath, TilesShiftByTheCameraTimesTheFactorAndWrap) {
    struct Case { float cameraX, factor, want; };
    // 72 px per unit, tiles 1280 px wide.
    for (Case c : {Case{0, 0.5f, 0}, Case{10, 0, 0}, Case{10, 0.5f, -360}, Case{10, 1, -720},
                   Case{40, 0.5f, -(1440 - 1280)}, Case{-10, 0.5f, -(1280 - 360)}}) {
        // The shift is camera x * 72 * factor to the left, wrapped so that the first tile starts
        // between -1280 and 0. For camera 40 and factor 0.5 it is -1440, which becomes -160; for
        // camera -10 it is +360, which becomes -920.
        EXPECT_NEAR(ParallaxLayer::firstTileLeft(c.cameraX, 72, c.factor, 1280), c.want, 1e-3)
            << c.cameraX << " x " << c.factor;
    }
}

TEST_F(RenderTest, ParallaxLayerFillsTheViewBehindTheWorld) {
    auto* back = world.createObject("Back")->add<ParallaxLayer>();
    back->sprite = SpriteRef("blue");
    back->factor = 0.5f;
    back->sortingOrder = -10;
    sprite("red", {0, 0, 0}, {1, 1});
    // From here the view spans about x = 28 to 46, so the red sprite at the origin is out of sight
    // and the one placed at 37 is in the centre.
    camera->setPosition({37, 0, -10});  // anywhere: the layer follows the camera
    sprite("red", {37, 0, 0}, {1, 1});
    Bitmap f = draw();
    EXPECT_TRUE(isColour(f, 640, 360, kRed)) << "the world in front";
    // Row 100 is above the red sprite, which covers rows 324 to 396. The columns include both ends
    // of the frame and one beside the middle.
    for (int x : {2, 300, 639, 1000, 1277}) EXPECT_TRUE(isColour(f, x, 100, kBlue)) << x;
}

// ---- the frame-time overlay

std::uint64_t gFakeAllocations = 0;
// Whatever the total, two readings in a row differ by 3, so a frame read at both ends counts as
// three allocations.
std::uint64_t fakeCounter() { return gFakeAllocations += 3; }  // read at a frame's start and end

TEST_F(RenderTest, F3ShowsTheFrameFiguresOfEachHalfSecondAndF3AgainHidesThem) {
    auto& input = world.system<InputSystem>();
    auto& overlay = world.system<FrameOverlay>();
    sprite("blue", {0, 0, 0}, {30, 20});  // fills the screen
    // Kept for comparison at the end, once the overlay has been hidden again.
    const Bitmap plain = draw();
    EXPECT_FALSE(overlay.shown());
    EXPECT_GT(world.lastFrameTimes().drawMs, 0);
    // The whole frame contains both drawing and physics, so it can never be shorter than their
    // sum.
    EXPECT_GE(world.lastFrameTimes().frameMs, world.lastFrameTimes().drawMs + world.lastFrameTimes().physicsMs);
    EXPECT_EQ(world.lastFrameTimes().allocations, -1) << "no counter in the tests";

    input.keyDown(FrameOverlay::kKey);
    world.frame(kDt);
    // Released again after one frame, so that the second press further down counts as a new one.
    input.keyUp(FrameOverlay::kKey);
    EXPECT_TRUE(overlay.shown());
    for (int i = 0; i < 40; ++i) world.frame(kDt);  // past half a second
    const std::string& text = overlay.text();
    // Looks for the labels only, because the milliseconds are measured and differ from run to run.
    for (const char* part : {"fps", "frame ", " ms (worst ", "draw ", "physics ", "allocations not counted"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in: " << text;
    EXPECT_NE(text.find("60 fps"), std::string::npos) << "frames of 1/60 s: " << text;
    // Drawn in the bottom-left corner over everything; the rest of the screen as it was.
    const Bitmap shown = draw();
    // The wider tolerance makes this stricter: the pixel has to differ from blue by more than 20
    // in some channel.
    EXPECT_FALSE(isColour(shown, 30, 700, kBlue, 20)) << "the overlay's panel";
    EXPECT_TRUE(isColour(shown, 900, 100, kBlue));

    // Counted allocations show per frame.
    setAllocationCounter(&fakeCounter);
    // The half second already under way began without the counter. It ends within 30 frames, and
    // the next whole one fits in the 40 that remain.
    for (int i = 0; i < 70; ++i) world.frame(kDt);  // one whole half second counted
    // The counter is set for the whole program, so it is removed before other tests run.
    setAllocationCounter(nullptr);
    EXPECT_NE(overlay.text().find("allocations 3.0"), std::string::npos) << overlay.text();

    input.keyDown(FrameOverlay::kKey);
    world.frame(kDt);
    input.keyUp(FrameOverlay::kKey);
    EXPECT_FALSE(overlay.shown());
    const Bitmap hidden = draw();
    EXPECT_EQ(hidden.at(30, 700).r, plain.at(30, 700).r);
    EXPECT_EQ(hidden.at(30, 700).b, plain.at(30, 700).b);
}

}  // namespace
}  // namespace eng::test
