// Sounds of the levels: the music held until Nuko reaches its point, and a sound that plays only
// while its object is on screen.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/shared/SceneNames.h"
#include "game/frontend/ActivarSonido.h"

namespace nuko::frontend_test {
namespace {

// Steps a small world frame by frame and checks two components that decide when a looping source
// may sound: one holds the camera's music until the right object enters a trigger, the other
// follows the visibility of its own object. Each test places objects by hand, runs a few frames so
// that physics and rendering notice, and then asks the source whether it is playing.
class SonidosNivel : public ::testing::Test {
protected:
    eng::World world;
    eng::Object* camara = nullptr;

    void SetUp() override {
        world.system<eng::AudioSystem>().open(true);
        camara = world.createObject("CamaraNuko");
        camara->add<eng::Camera>()->orthographicSize = 13.5f;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.frame(eng::World::kFixedDeltaTime);
    }
    eng::AudioSource* fuente(eng::Object* o) {
        auto* s = o->add<eng::AudioSource>();
        s->setClip(eng::ClipRef("shot"));
        // A looping clip does not run out, so a silent source means that something stopped it.
        s->setLoop(true);
        return s;
    }
};

TEST_F(SonidosNivel, MusicWaitsForNukoAtItsPoint) {
    eng::AudioSource* musica = fuente(camara);
    musica->play();
    eng::Object* punto = world.createObject("PuntoMusica");
    punto->setPosition({10, 0, 0});
    auto* zona = punto->add<eng::BoxCollider>();
    zona->isTrigger = true;
    zona->size = {2, 20, 0};
    punto->add<ActivarSonido>();  // finds the main camera's music
    run(2);
    EXPECT_FALSE(musica->isPlaying()) << "paused when the level starts";

    // The enemy has to go first: once the player has started the music, a wrong start by the enemy
    // could not be seen.
    for (const char* tag : {"Enemigo", "Player"}) {
        SCOPED_TRACE(tag);
        eng::Object* o = world.createObject(tag);
        o->setTag(tag);
        o->add<eng::BoxCollider>();
        // Two frames outside the zone make the move that follows a real entry.
        o->setPosition({-10, 0, 0});
        run(2);
        o->setPosition({10, 0, 0});
        run(3);
        EXPECT_EQ(musica->isPlaying(), std::string(tag) == Tags::Player);
        world.destroy(o);
        run(1);
    }
}

TEST_F(SonidosNivel, SoundPlaysOnlyWhileOnScreen) {
    eng::Object* rayo = world.createObject("Rayo");
    rayo->setTag(std::string(Tags::Enemigo));
    rayo->setPosition({60, 0, 0});
    auto* sprite = rayo->add<eng::SpriteRenderer>();
    sprite->sprite = eng::SpriteRef("nuko_idle_1");
    sprite->size = {2, 2};
    eng::AudioSource* sonido = fuente(rayo);
    rayo->add<ActivarSonidoVisible>();
    struct Paso {
        float x;
        bool enPantalla;
    };
    // Starts off screen, then crosses the view and leaves on the other side, so both the start and
    // the stop are seen, and a second start after a stop. The half height of 13.5 leaves 60 far
    // outside.
    for (Paso p : {Paso{60, false}, Paso{5, true}, Paso{-60, false}, Paso{0, true}}) {
        SCOPED_TRACE(p.x);
        rayo->setPosition({p.x, 0, 0});
        run(2);
        EXPECT_EQ(sonido->isPlaying(), p.enPantalla);
        // The tag follows the sound: Rayo while visible, and back to Enemigo once out of view.
        EXPECT_EQ(rayo->tag(), p.enPantalla ? Tags::Rayo : Tags::Enemigo);
    }
}

}  // namespace
}  // namespace nuko::frontend_test
