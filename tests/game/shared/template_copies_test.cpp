// Shots, drops and enemies made again from destroyed copies during a level play exactly as fresh
// builds of their templates: side by side, frame by frame (the routines, tweens and bodies they
// start show in their fields, positions and flags).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/scene_loader.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/store/save_store.h"
#include "engine/store/store_system.h"
#include "tests/engine/core/copy_state.h"

namespace nuko {
namespace {

TEST(TemplateCopies, MadeAgainFromASpareTheyPlayAsFreshBuilds) {
    struct Case {
        const char* name;
        const char* what;
    };
    const Case cases[] = {
        {"DisparoJelly", "a shot falling under gravity that bursts by itself"},
        {"DisparoEnemigo", "the common enemy shot"},
        {"StardustLanzado", "a tossed stardust springing up by its tween"},
        {"Sleeper", "an enemy with a child"},
        {"Bit", "an enemy whose health handler follows its kind's row"},
    };
    eng::World world(eng::World::defaultContentRoot(), 1);
    ASSERT_TRUE(world.loadBuildList());
    world.system<eng::StoreSystem>().install(eng::SaveStore::open(":memory:").store);
    world.system<eng::AudioSystem>().open(true);
    ASSERT_TRUE(world.loadSceneNow("Nivel101")) << world.lastError();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) world.frame(1.f / 60);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.what);
        eng::TemplateRef t(c.name, world.assets().findTemplate(c.name));
        ASSERT_TRUE(t);
        // Far behind the camera and above everything, side by side.
        const eng::Vec3 here{-400, 300, 0}, there{-700, 300, 0};
        eng::Object* played = world.instantiate(t, here);
        ASSERT_NE(played, nullptr);
        frames(30);
        if (!played->isDestroyed()) world.destroy(played);
        frames(1);
        ASSERT_GE(world.spareCopies(t), 1u);
        // The copy destroyed last is made again first; the scene's prepared ones follow.
        eng::Object* again = world.instantiate(t, here);
        EXPECT_EQ(again, played);
        while (world.spareCopies(t) > 0) world.destroy(world.instantiate(t, {-2000, -300, 0}));
        eng::Object* fresh = world.instantiate(t, there);
        ASSERT_NE(fresh, again);
        eng::ObjectRef againRef = again, freshRef = fresh;
        for (int step = 0; step < 8; ++step) {
            SCOPED_TRACE("after " + std::to_string(step * 9) + " frames");
            ASSERT_EQ(bool(againRef), bool(freshRef));
            if (!againRef) break;
            EXPECT_EQ(eng::test::copyState(*again, here), eng::test::copyState(*fresh, there));
            frames(9);
        }
        if (againRef) world.destroy(again);
        if (freshRef) world.destroy(fresh);
        frames(1);
    }
}

}  // namespace
}  // namespace nuko
