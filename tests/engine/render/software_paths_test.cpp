// The software renderer's shortcuts (rows copied run by run, what lies under opaque layers left
// out, sprites turned once per step of angle, translucent fills and fades blitted) against the
// same frames drawn whole through SDL: two worlds built and stepped alike, one with them and one
// without, compared pixel by pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/parallax_layer.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/svg_raster.h"
#include "engine/render/text_label.h"
#include "engine/render/tiled_sprite.h"
#include "engine/render/ui.h"

namespace eng::test {
namespace {

constexpr float kDt = 1.f / 60.f;

struct Difference {
    int most = 0;             // the largest channel difference
    double share = 0;         // of the frame's pixels, those off by more than `over`
    double meanChannel = 0;   // mean absolute channel difference
};

Difference compare(const Bitmap& a, const Bitmap& b, int over) {
    Difference d;
    EXPECT_EQ(a.w, b.w);
    EXPECT_EQ(a.h, b.h);
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return {255, 1, 255};
    std::size_t off = 0;
    double sum = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            const int diff = std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
            worst = std::max(worst, diff);
            sum += diff;
        }
        d.most = std::max(d.most, worst);
        off += worst > over;
    }
    d.share = double(off) / double(a.rgba.size() / 4);
    d.meanChannel = sum / double(a.rgba.size());
    return d;
}

using Build = std::function<void(World&)>;

// The frame drawn after `frames` frames of a world built by `build`, with the shortcuts or
// without. Only the last frame is drawn (both worlds step alike either way).
Bitmap frameOf(const Build& build, bool shortcuts, int frames, std::size_t* turned = nullptr) {
    World w(World::defaultContentRoot(), 7);
    auto& rs = w.system<RenderSystem>();
    EXPECT_TRUE(rs.useOffscreen(1280, 720));
    EXPECT_TRUE(rs.softwareRenderer());
    rs.setSoftwarePaths(shortcuts);
    build(w);
    for (int i = 0; i < frames; ++i) {
        rs.setDrawing(i + 3 >= frames);  // the frames before settle every sprite's size
        w.frame(kDt);
    }
    if (turned) *turned = rs.turnedTextureCount();
    Bitmap b;
    std::string error;
    EXPECT_TRUE(rs.captureFrame(b, &error)) << error;
    return b;
}

Object* camera(World& w, float x) {
    Object* cam = w.createObject("Camera");
    cam->setPosition({x, 0, -10});
    cam->add<Camera>()->orthographicSize = 13.5f;
    return cam;
}

void layer(World& w, const char* sprite, float factor, bool tile, int order, Color color = Color::white()) {
    auto* p = w.createObject(sprite)->add<ParallaxLayer>();
    p->sprite = SpriteRef(sprite);
    p->factor = factor;
    p->tile = tile;
    p->sortingOrder = order;
    p->color = color;
}

SpriteRenderer* sprite(World& w, const char* name, Vec3 at, Vec2 size, int order, float degrees = 0) {
    Object* o = w.createObject(name);
    o->setPosition(at);
    o->setEulerAngles({0, 0, degrees});
    auto* r = o->add<SpriteRenderer>();
    r->sprite = SpriteRef(name);
    r->size = size;
    r->sortingOrder = order;
    return r;
}

// A level's look: the sky, far and near hills scrolled part of a tile, ground tiles, sprites in
// front of the hills, behind their opaque foot and half under it, and a label.
void hillsAndSprites(World& w) {
    camera(w, 17.3f);
    layer(w, "bg_world1_sky", 0, false, -30);
    layer(w, "bg_world1_far", 0.15f, true, -20);
    layer(w, "bg_world1_near", 0.4f, true, -10);
    auto* ground = w.createObject("Ground");
    ground->setPosition({17.3f, -11, 0});
    auto* t = ground->add<TiledSprite>();
    t->sprite = SpriteRef("ground_world1_fill");
    t->topSprite = SpriteRef("ground_world1_top");
    t->size = {60, 6};
    t->tileSize = {2, 2};
    for (int i = 0; i < 12; ++i) sprite(w, "stardust", {6.f + 2.7f * i, -7.f + 1.3f * float(i % 5), 0}, {1, 1}, i % 2 ? 1 : -25);
    sprite(w, "stardust", {17.f, -12.f, 0}, {1.2f, 1.2f}, -15);  // behind the near hills' foot
    sprite(w, "stardust", {12.f, -2.f, 0}, {1.2f, 1.2f}, -15);
    auto* label = w.createObject("Label");
    label->setPosition({17.3f, 8, 0});
    auto* text = label->add<TextLabel>();
    text->text = "Stage 1-1\n42";
    text->outline = 3;
}

TEST(SoftwarePaths, LayersRunsAndWhatOpaqueHillsHideDrawTheSamePixels) {
    const Bitmap fast = frameOf(hillsAndSprites, true, 3), whole = frameOf(hillsAndSprites, false, 3);
    const Difference d = compare(fast, whole, 0);
    EXPECT_EQ(d.most, 0) << d.share * 100 << "% of the pixels differ";
}

TEST(SoftwarePaths, FadesAndTranslucentFillsBlendWithinThreeLevels) {
    const Build build = [](World& w) {
        hillsAndSprites(w);
        // The black cover of a fade, half way, and a dimmed panel over part of the screen.
        auto* cover = w.createObject("Fade")->add<UiImage>();
        cover->sprite = SpriteRef("ui_black");
        cover->size = {1300, 740};
        cover->color = {1, 1, 1, 0.45f};
        cover->sortingOrder = 100;
        auto* panel = w.createObject("Panel")->add<UiImage>();
        panel->size = {900, 400};
        panel->color = {0.2f, 0.1f, 0.4f, 0.6f};
        panel->sortingOrder = 90;
    };
    // The blit's blending rounds a little differently from the fill's.
    const Difference d = compare(frameOf(build, true, 3), frameOf(build, false, 3), 3);
    EXPECT_LE(d.most, 3);
    EXPECT_LT(d.meanChannel, 0.5);
}

void turnedSprites(World& w) {
    camera(w, 0);
    layer(w, "bg_stars", 0, false, -30);
    sprite(w, "planet_world1", {-15, 4, 0}, {7, 7}, 0, 7.3f);
    sprite(w, "planet_world2", {-5, 4, 0}, {7, 7}, 0, -33.f);
    sprite(w, "enemy_bit_1", {5, 4, 0}, {4, 3}, 0, 90.f);
    sprite(w, "nuko_walk_1", {14, 4, 0}, {4, 4}, 0)->flipX = true;
    sprite(w, "meteor", {-10, -6, 0}, {3, 3}, 0, 200.f)->color = {1, 0.6f, 0.6f, 0.8f};
    sprite(w, "enemy_hopper_1", {8, -6, 0}, {5, 3}, 0, 12.f)->flipY = true;
}

TEST(SoftwarePaths, TurnedAndMirroredSpritesLookAsSdlTurnsThem) {
    std::size_t kept = 0;
    const Bitmap fast = frameOf(turnedSprites, true, 3, &kept), whole = frameOf(turnedSprites, false, 3);
    EXPECT_EQ(kept, 6u);  // every turned or mirrored sprite, once
    // Bilinear either way; the edges fall a fraction of a pixel apart.
    const Difference d = compare(fast, whole, 64);
    EXPECT_LT(d.share, 0.002) << "max " << d.most;
    EXPECT_LT(d.meanChannel, 0.5);
    // Turned the other way, the planets would not match at all.
    const Build backwards = [](World& w) {
        turnedSprites(w);
        for (Object* o : w.allObjects())
            if (o->name().rfind("planet_", 0) == 0) o->setEulerAngles(o->eulerAngles() * -1.f);
    };
    EXPECT_GT(compare(frameOf(backwards, true, 3), whole, 64).share, 0.002);
}

// A hundredth of a degree a frame: the frames drawn fall on one step.
struct Rock : Component {
    void update() override { object().rotate({0, 0, 0.01f}); }
};

TEST(SoftwarePaths, ARockingSpriteReusesItsStepsAndTurnedTexturesKeepToTheirLimit) {
    // Angles closer together than a step share one texture.
    std::size_t kept = 0;
    const Build rocking = [](World& w) {
        camera(w, 0);
        SpriteRenderer* planet = sprite(w, "planet_world1", {0, 0, 0}, {7, 7}, 0, 10.f);
        planet->object().add<Rock>();
    };
    frameOf(rocking, true, 3, &kept);
    EXPECT_EQ(kept, 1u);

    // A screen-sized sprite turned a little more each frame: past the limit the oldest go.
    World w(World::defaultContentRoot(), 7);
    auto& rs = w.system<RenderSystem>();
    ASSERT_TRUE(rs.useOffscreen(1280, 720));
    camera(w, 0);
    SpriteRenderer* big = sprite(w, "bg_world1_sky", {0, 0, 0}, {48, 27}, 0);
    std::size_t most = 0;
    for (int i = 1; i <= 24; ++i) {
        big->object().setEulerAngles({0, 0, 3.f * float(i)});
        w.frame(kDt);
        most = std::max(most, rs.turnedTextureBytes());
    }
    EXPECT_LE(most, std::size_t(96) << 20);
    EXPECT_LT(rs.turnedTextureCount(), 24u);
    EXPECT_GT(rs.turnedTextureCount(), 0u);
    Bitmap b;
    ASSERT_TRUE(rs.captureFrame(b));
    EXPECT_EQ(b.at(640, 360).a, 255);
    EXPECT_GT(int(b.at(640, 360).r) + b.at(640, 360).g + b.at(640, 360).b, 0);  // the sky, not the black clear
}

TEST(SoftwarePaths, TheGamesOwnScenesLookTheSame) {
    struct Case {
        const char* scene;
        int frames;
    };
    for (Case c : {Case{"MainScene", 200}, Case{"Nivel101", 150}, Case{"Nivel102", 150}}) {
        const Build load = [&](World& w) {
            ASSERT_TRUE(w.loadBuildList());
            ASSERT_TRUE(w.loadSceneNow(c.scene)) << w.lastError();
        };
        const Difference d = compare(frameOf(load, true, c.frames), frameOf(load, false, c.frames), 32);
        EXPECT_LT(d.share, 0.003) << c.scene << ": max " << d.most;
        EXPECT_LT(d.meanChannel, 0.3) << c.scene;
    }
}

}  // namespace
}  // namespace eng::test
