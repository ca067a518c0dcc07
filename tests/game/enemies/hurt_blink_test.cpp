// Nuko's hurt blink (parpadeoGolpe): how many blinks and of what colour, as the fewer-flashes
// setting stands at each hit (changed mid-level through the settings or through the store), and
// that blinks of several renderers, one cut short, each end on their own colour.

#include "game/enemies/DestelloGolpe.h"

#include <gtest/gtest.h>

#include "engine/store/store_system.h"
#include "game/shared/Ajustes.h"
#include "tests/temp_content.h"

namespace nuko {
namespace {

constexpr float kDt = 1 / 240.f;

struct Blinks {
    int veces = 0;         // times the sprite took a colour other than its own
    eng::Color tinte{};    // the last colour it took
    eng::Color fin{};      // its colour once over
};

// Hits `s` and plays until the blink is surely over.
Blinks golpear(eng::World& world, eng::SpriteRenderer* s) {
    const eng::Color reposo = s->color;
    Blinks b;
    parpadeoGolpe(s);
    bool fuera = false;
    for (int i = 0; i < int(0.5f / kDt); ++i) {
        world.frame(kDt);
        const bool ahora = !(s->color == reposo);
        if (ahora && !fuera) {
            ++b.veces;
            b.tinte = s->color;
        }
        fuera = ahora;
    }
    b.fin = s->color;
    return b;
}

eng::Color palido() {
    constexpr float kParte = 0.4f;
    return {1 - kParte * (1 - kTinteGolpe.r), 1 - kParte * (1 - kTinteGolpe.g), 1 - kParte * (1 - kTinteGolpe.b), 1};
}

TEST(HurtBlink, EachHitFollowsTheFewerFlashesSettingAsItStandsThen) {
    eng::World world;
    eng::Object* nuko = world.createObject("Nuko");
    auto* sprite = nuko->add<eng::SpriteRenderer>();
    sprite->color = {0.5f, 0.6f, 0.7f, 1};
    Ajustes& ajustes = world.system<Ajustes>();
    struct Caso {
        bool suaves;
        int veces;
        eng::Color tinte;
    };
    // Switched on and off again during the level, between hits.
    for (const Caso& c : {Caso{false, kParpadeos, kTinteGolpe}, Caso{true, 1, palido()}, Caso{false, kParpadeos, kTinteGolpe}}) {
        ValoresAjustes v = ajustes.valores();
        v.DestellosSuaves = c.suaves;
        ajustes.cambiar(v);
        const Blinks b = golpear(world, sprite);
        EXPECT_EQ(b.veces, c.veces) << "fewer flashes " << c.suaves;
        EXPECT_EQ(b.tinte, c.tinte) << "fewer flashes " << c.suaves;
        EXPECT_EQ(b.fin, (eng::Color{0.5f, 0.6f, 0.7f, 1})) << "its own colour back";
    }
}

TEST(HurtBlink, ASettingWrittenToTheStoreHoldsFromTheNextSceneOn) {
    testing_content::TempContent content("blink");
    content.scene("Uno", R"({"name": "Nuko", "components": [{"type": "SpriteRenderer"}]})")
        .scene("Dos", R"({"name": "Nuko", "components": [{"type": "SpriteRenderer"}]})");
    eng::World world(content.root());
    ASSERT_TRUE(world.loadBuildList());
    Ajustes& ajustes = world.system<Ajustes>();
    ASSERT_TRUE(world.loadSceneNow(0)) << world.lastError();
    world.frame(kDt);
    EXPECT_EQ(golpear(world, world.find("Nuko")->get<eng::SpriteRenderer>()).veces, kParpadeos);
    world.system<eng::StoreSystem>().store().writeInt("AjusteDestellos", 1);  // not through the settings
    ASSERT_TRUE(world.loadSceneNow(1)) << world.lastError();
    world.frame(kDt);
    EXPECT_TRUE(ajustes.valores().DestellosSuaves);
    const Blinks b = golpear(world, world.find("Nuko")->get<eng::SpriteRenderer>());
    EXPECT_EQ(b.veces, 1);
    EXPECT_EQ(b.tinte, palido());
}

TEST(HurtBlink, BlinksOfSeveralRenderersEndOnTheirOwnColoursAndACutOneLeavesItsSlot) {
    eng::World world;
    auto renderer = [&](const char* name, eng::Color c) {
        auto* s = world.createObject(name)->add<eng::SpriteRenderer>();
        s->color = c;
        return s;
    };
    const eng::Color azul{0.2f, 0.3f, 1, 1}, verde{0.1f, 1, 0.2f, 0.8f}, gris{0.5f, 0.5f, 0.5f, 1};
    auto* cuerpo = renderer("Nuko", azul);
    auto* arma = renderer("ArmaNukoMano", verde);
    auto* mochila = renderer("JetPack", gris);
    parpadeoGolpe(cuerpo);
    world.frame(kDt * 10);
    parpadeoGolpe(arma);  // starts while the first one runs
    parpadeoGolpe(cuerpo);  // asked again mid-blink: it goes on undisturbed
    world.frame(kDt * 10);
    world.destroy(&arma->object());  // cut short with its object
    world.frame(kDt);
    parpadeoGolpe(mochila);
    for (int i = 0; i < 120; ++i) world.frame(kDt);
    EXPECT_EQ(cuerpo->color, azul);
    EXPECT_EQ(mochila->color, gris);
    auto& slots = world.system<ParpadeosGolpe>();
    EXPECT_LE(slots.slots(), 2u) << "the cut blink's slot served the jet pack";

    // Many more hits in turn take no more room than the blinks running at once.
    for (int hit = 0; hit < 20; ++hit) {
        parpadeoGolpe(hit % 2 ? cuerpo : mochila);
        for (int i = 0; i < 30; ++i) world.frame(kDt);
    }
    EXPECT_LE(slots.slots(), 2u);
    EXPECT_EQ(cuerpo->color, azul);
    EXPECT_EQ(mochila->color, gris);
}

}  // namespace
}  // namespace nuko
