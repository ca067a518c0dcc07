// The panel slide: in and out on real time while the game clock stands still.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/ui.h"
#include "game/core/Resume.h"
#include "game/progress/AnimarMenu.h"
#include "game/shared/VeloPanel.h"
#include "game/shop/AnimarPowerUp.h"
#include "tests/game/game_test_util.h"

namespace nuko::progress_test {

namespace {

class AnimarMenuSlide : public ::testing::Test {
protected:
    eng::World world;
    eng::Object* panel = nullptr;
    AnimarMenu* menu = nullptr;
    Resume* resume = nullptr;
    // The resume takes the clock back to 1 (it starts stopped): once resumed, 1.
    int reanudado() const { return world.timeScale() == 1 ? 1 : 0; }

    void SetUp() override {
        eng::Object* camara = world.createObject("Camara");
        camara->setPosition({5, 0, 0});
        panel = world.createObject("Panel", camara);
        panel->setLocalPosition({20, 1, 0});
        menu = panel->add<AnimarMenu>();
        menu->PosXVuelta = 30;
        resume = world.createObject("Resume")->add<Resume>();
        menu->ScriptResume = &resume->object();
        world.setTimeScale(0);
    }
    void run(double seconds) { game_test::correr(world, seconds); }
    float x() const { return panel->localPosition().x; }
};

TEST_F(AnimarMenuSlide, InAndOutOnRealTimeWithTheClockStopped) {
    menu->AnimarInicio();
    run(0.15);
    // Ease-out: past the half-way point (6) at half the time; ease-out-quad gives 20 - 28 * 0.75.
    EXPECT_NEAR(x(), -1, 0.6);
    run(0.2);
    EXPECT_FLOAT_EQ(x(), -8);
    EXPECT_FLOAT_EQ(panel->localPosition().y, 1);
    EXPECT_FLOAT_EQ(panel->position().x, -3) << "local x, under a parent at 5";
    EXPECT_EQ(world.timeScale(), 0);

    struct Case { bool renacer; int reanudado; };
    int expected = 0;
    for (Case c : {Case{true, 0}, Case{false, 1}}) {
        menu->AnimarVuelta(c.renacer);
        run(0.15);
        EXPECT_EQ(reanudado(), expected) << "not before the panel is out";
        run(0.1);
        EXPECT_FLOAT_EQ(x(), 30);
        expected += c.reanudado;
        EXPECT_EQ(reanudado(), expected) << (c.renacer ? "a revive does not resume" : "the game resumes");
        menu->AnimarInicio();
        run(0.35);
    }
}

TEST_F(AnimarMenuSlide, FinalPanelStopsTheClock) {
    for (bool final : {false, true}) {
        world.setTimeScale(1);
        menu->IsFinal = final;
        menu->AnimarInicio();
        EXPECT_EQ(world.timeScale(), final ? 0.f : 1.f);
        run(0.35);
        EXPECT_FLOAT_EQ(x(), -8);
        panel->setLocalPosition({20, 1, 0});
    }
}

// The veil of a sliding panel covers the screen from the slide's first frame and fades instead of
// sliding; away, it is clear and takes no taps. The same for a shop-kind panel.
TEST_F(AnimarMenuSlide, TheVeilStaysOnTheScreenAndFadesWithTheSlide) {
    struct Case { const char* panel; bool tienda; };
    for (Case c : {Case{"results", false}, Case{"shop", true}}) {
        SCOPED_TRACE(c.panel);
        panel->setLocalPosition({1400, 1, 0});  // away to the right, under a parent at 5
        menu->PosXVuelta = 1400;
        eng::Object* o = world.createDetached("Velo", panel);
        auto* imagen = o->add<eng::UiImage>();
        imagen->size = {1300, 740};
        imagen->color = {0, 0, 0, 0.5f};
        imagen->blocksTaps = true;
        auto* velo = o->add<VeloPanel>();
        AnimarPowerUp* tienda = c.tienda ? panel->add<AnimarPowerUp>() : nullptr;
        if (tienda) {
            tienda->PosX = -8;
            tienda->PosXVuelta = -1400;
            tienda->Galaxia = true;  // it waits to be called in
        }
        world.activateNew(o);
        auto centrado = [&] {  // over the whole 1280 x 720 screen
            const eng::Rect2 r = imagen->rect();
            return r.min.x <= 0 && r.min.y <= 0 && r.max.x >= 1280 && r.max.y >= 720;
        };
        EXPECT_TRUE(centrado());
        EXPECT_EQ(velo->opacidad(), 0) << "clear while the panel waits away";
        EXPECT_FALSE(imagen->blocksTaps);

        if (tienda) tienda->AnimarInicio();
        else menu->AnimarInicio();
        world.frame(1 / 60.f);
        EXPECT_GT(x(), 100) << "the panel has only begun to come";
        EXPECT_TRUE(centrado()) << "the veil covers the screen at once";
        EXPECT_GT(velo->opacidad(), 0);
        EXPECT_LT(velo->opacidad(), 0.5f);
        EXPECT_TRUE(imagen->blocksTaps);
        run(0.35);
        EXPECT_FLOAT_EQ(x(), -8);
        EXPECT_TRUE(centrado());
        EXPECT_FLOAT_EQ(velo->opacidad(), 0.5f);

        if (tienda) tienda->AnimarVuelta(false);
        else menu->AnimarVuelta(true);
        world.frame(1 / 60.f);
        EXPECT_TRUE(centrado());
        EXPECT_GT(velo->opacidad(), 0);
        run(0.25);
        EXPECT_FLOAT_EQ(x(), c.tienda ? -1400.f : 1400.f);
        EXPECT_TRUE(centrado());
        EXPECT_EQ(velo->opacidad(), 0);
        EXPECT_FALSE(imagen->blocksTaps);
        world.destroy(o);
        world.frame(1 / 60.f);
    }
}

}  // namespace
}  // namespace nuko::progress_test
