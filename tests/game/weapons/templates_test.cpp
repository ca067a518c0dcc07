// The weapon templates the scenes place: each loads (its sprites, sounds and fields check) and
// carries what the game looks for on it.
#include <gtest/gtest.h>

#include "engine/assets/scene_loader.h"
#include "engine/core/world.h"
#include "engine/render/particles.h"
#include "game/weapons/ActivarArmaIphone.h"
#include "game/weapons/ActivarIntroArma.h"
#include "game/weapons/AddCompl.h"
#include "game/weapons/ArmasEstado.h"
#include "game/weapons/ArmasEstadoEnemigo.h"
#include "game/weapons/DevolverDisparo.h"
#include "game/weapons/ManejadorBlancos.h"
#include "game/weapons/Metralleta.h"
#include "game/weapons/Municion.h"
#include "game/weapons/SliderAmmo.h"

namespace nuko {
namespace {

// Instantiates weapon templates by name in a fresh world and inspects the resulting objects. The
// first test walks a table of projectiles and compares tag, weapon index and motion values; the
// second gives each remaining template its own probe. Neither test advances a frame, so the checks
// see each object as instantiation leaves it, before any simulated play.
TEST(WeaponTemplates, ProjectilesCarryTheirWeaponIndexAndTheTagEnemiesRead) {
    struct Case {
        const char* name;
        TiposDisparo tipo;
        const char* tag;
    };
    // Tag and index are separate expectations: four rows share "ArmaNuko" and differ only in Tipo,
    // while the flamethrower and ball rows carry tags of their own.
    const Case cases[] = {{"BalaPistolaNuko", TiposDisparo::Proyectil, "ArmaNuko"},
                          {"BalaTriple", TiposDisparo::ProyectilTriple, "ArmaNuko"},
                          {"BalaMetralleta", TiposDisparo::Metralleta, "ArmaNuko"},
                          {"BalaMiniMetralleta", TiposDisparo::MiniMetralleta, "ArmaNuko"},
                          {"BalaLanzallamas", TiposDisparo::Lanzallamas, "Lanzallamas"},
                          {"BalaPelota", TiposDisparo::Pelota, "BalaPelota"}};
    eng::World world;
    for (const Case& c : cases) {
        eng::Object* o = world.instantiate(c.name, {});
        // A fatal assertion leaves the whole test, so one template that fails to load also keeps
        // the later rows from being checked.
        ASSERT_NE(o, nullptr) << c.name;
        EXPECT_EQ(o->tag(), c.tag) << c.name;
        auto* e = o->get<ArmasEstado>();
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_EQ(e->Tipo, c.tipo) << c.name;
        // Both bounds are strict: an Aceleracion of exactly 1 fails, and so does an ntime of 0.
        EXPECT_GT(e->Aceleracion, 1) << c.name;
        EXPECT_GT(e->ntime, 0) << c.name;
    }
}

TEST(WeaponTemplates, PickupsEnemyPartsAndHudLoad) {
    eng::World world;
    // The fatal assertion here returns only from the lambda, so a null object never reaches its
    // probe and the following templates are still checked. This works because the lambda returns
    // void.
    auto has = [&](const char* name, auto probe) {
        eng::Object* o = world.instantiate(name, {});
        ASSERT_NE(o, nullptr) << name;
        EXPECT_TRUE(probe(*o)) << name;
    };
    has("BalaDevuelta", [](eng::Object& o) { return o.compareTag("ArmaEnemigo") && o.get<ArmasEstadoEnemigo>(); });
    has("DisparoEnemigo", [](eng::Object& o) { return o.compareTag("ArmaEnemigo") && o.get<ArmasEstadoEnemigo>(); });
    has("DestelloDisparo", [](eng::Object& o) { return o.get<eng::ParticleEmitter>() != nullptr; });
    has("ItemArma", [](eng::Object& o) { return o.get<ActivarArmaIphone>() != nullptr; });
    has("ItemComplemento", [](eng::Object& o) { return o.get<AddCompl>() != nullptr; });
    has("ItemMunicion", [](eng::Object& o) { return o.get<Municion>() != nullptr; });
    has("Blanco", [](eng::Object& o) { return o.get<ManejadorBlancos>() && o.get<ManejadorBlancos>()->Salud == 0; });
    has("EnemigoEspejo", [](eng::Object& o) { return o.compareTag("Enemigo") && o.get<DevolverDisparo>(); });
    has("EnemigoMetralleta", [](eng::Object& o) {
        auto* m = o.get<Metralleta>();
        // The null fallback turns a missing Metralleta into a failed expectation instead of a
        // crash. The shot it refers to must itself be inactive and carry the enemy projectile
        // state.
        eng::Object* shot = m ? m->proyectile.get() : nullptr;
        return shot && !shot->activeSelf() && shot->get<ArmasEstadoEnemigo>();
    });
    has("SliderAmmo", [](eng::Object& o) {
        auto* bar = o.get<SliderAmmo>();
        // The empty sign must be assigned yet start disabled, and the icon is looked up by its
        // child name.
        return bar && bar->SpriteEmpty && !bar->SpriteEmpty->enabled() && o.findChild("IconoArma");
    });
    has("AnuncioArma", [](eng::Object& o) {
        eng::Object* intro = o.findChild("IntroArma");
        // The intro child must start inactive, and its PosicionFinal must refer to the child of
        // this same instance, not to an object elsewhere.
        return intro && !intro->activeSelf() && intro->get<ActivarIntroArma>() &&
               intro->get<ActivarIntroArma>()->PosicionFinal == o.findChild("PosicionFinal");
    });
}

}  // namespace
}  // namespace nuko
