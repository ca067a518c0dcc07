// The profile screen's intro replay buttons: a watched intro replays after a short fade, one
// not watched yet stays locked and ignores taps.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/ui.h"
#include "game/shared/SaveData.h"
#include "tests/temp_content.h"

namespace nuko::profile_test {

// Loads a small profile scene once for each state of the stored key, taps the intro button and
// watches whether the next scene loads. The button's look is checked first, then the tap is sent
// through the input system as a finger press and release. From the release on, frames are counted
// to time the fade and to read the cover's alpha on the way.
TEST(Perfil, WatchedIntrosReplayAndLockedOnesIgnoreTaps) {
    struct Case {
        int watched;  // -1: the key is missing
        bool replays;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{-1, false}}) {
        testing_content::TempContent content("perfil");
        // The first scene is index 0 and the empty one after it index 1, so the scene index alone
        // tells whether the intro was started.
        content.scene("MainScene", R"(
            {"name": "Camara", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "AudioListener"},
               {"type": "AudioSource", "clip": "title", "loop": true, "playOnAwake": true}]},
            {"name": "FundidoNegro", "components": [{"type": "UiImage", "size": [1280, 720], "color": [0, 0, 0, 0]}]},
            {"name": "Candado", "components": [{"type": "UiImage", "sprite": "ui_padlock", "size": [60, 60]}]},
            {"name": "Intro", "components": [{"type": "UiImage", "sprite": "story_prologue_1", "size": [200, 120]},
               {"type": "UiButton", "size": [200, 120]},
               {"type": "ActivarIntroPerfil", "NombreEscena": "IntroBoss02", "SpriteBloqueado": "ui_black",
                "SpriteCandado": "Candado", "FundidoNegro": "FundidoNegro", "AudioJuego": "Camara"}]})")
            .scene("IntroBoss02", "");
        eng::World world(content.root());
        ASSERT_TRUE(world.loadBuildList()) << world.lastError();
        world.system<eng::AudioSystem>().open(true);
        SaveData save(world);
        // Stored before the scene loads, so the button finds the key when it starts. With -1
        // nothing is written, and a missing key must lock the intro just as 0 does.
        if (c.watched >= 0) save.set(SaveKeys::IntroBoss02, c.watched);
        ASSERT_TRUE(world.loadSceneNow(0)) << world.lastError();
        world.frame(1 / 60.f);
        eng::Object* boton = world.find("Intro");
        EXPECT_EQ(world.find("Candado")->get<eng::UiImage>()->enabled(), !c.replays) << "the padlock";
        EXPECT_EQ(boton->get<eng::UiImage>()->sprite.name(), c.replays ? "story_prologue_1" : "ui_black");

        eng::Vec2 at;
        ASSERT_TRUE(boton->get<eng::UiButton>()->screenCentre(at));
        for (int i = 0; i < 30; ++i) world.frame(1 / 60.f);  // a person's finger comes after the UI's arrival guard
        auto& input = world.system<eng::InputSystem>();
        input.touchDown(1, at);
        world.frame(1 / 60.f);
        // Released a frame after the press, so that the input system sees the two apart.
        input.touchUp(1);
        int frames = 0;
        // Stays -1 if the scene changes before frame 18, which then fails the alpha check.
        float half = -1;  // the cover's alpha 0.3 s after the tap
        auto* cover = world.find("FundidoNegro")->get<eng::UiImage>();
        // The limit of 120 frames is 2 s, well beyond the fade of about 33 frames, so a locked
        // button has time to show that nothing happens.
        while (world.sceneIndex() == 0 && frames < 120) {
            world.frame(1 / 60.f);
            if (++frames == 18) half = cover->color.a;
        }
        if (c.replays) {
            EXPECT_EQ(world.sceneIndex(), 1) << "the intro plays";
            EXPECT_NEAR(frames / 60.0, 1 / 1.8, 0.05);
            // The cover gains 1.8 of alpha a second: 0.3 * 1.8 = 0.54 here, and full black after 1
            // / 1.8 = 0.56 s, when the scene changes.
            EXPECT_NEAR(half, 0.54f, 0.05f);
        } else {
            EXPECT_EQ(world.sceneIndex(), 0) << "a locked intro ignores the tap (key " << c.watched << ")";
            // The cover belongs to the first scene, so it is read here only where that scene is
            // still loaded.
            EXPECT_EQ(cover->color.a, 0.f);
        }
    }
}

}  // namespace nuko::profile_test
