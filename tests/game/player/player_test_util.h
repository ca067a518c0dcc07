#pragma once
// A small on-foot level for the player tests: Nuko with his controller, animator and effects,
// the countdown and fade images, and the hearts controller.

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_system.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/particles.h"
#include "engine/render/ui.h"
#include "game/core/DibujadorCorazones.h"
#include "game/shared/SaveData.h"
#include "game/player/AnimationManager.h"
#include "game/player/ControlNukoIphone.h"
#include "tests/game/game_test_util.h"

namespace nuko::player_test {

constexpr float kDt = 1.f / 60.f;

// Every clip name the on-foot animator may be asked for, one frame each (the same picture: the
// tests read clip names); "Rest" is the default.
inline std::vector<eng::SpriteClip> allNukoClips() {
    std::vector<eng::SpriteClip> clips;
    for (const char* n : {"Rest", "Walk", "Fly", "Die", "Fall", "Idle", "DesiertoWalk", "IdleBurbuja", "WalkRobot",
                          "FlyRobot", "FallRobot", "IdleRobot", "WalkMosca", "FlyMosca", "FallMosca", "IdleMosca"}) {
        eng::SpriteClip c;
        c.name = n;
        c.frames = {eng::SpriteRef("nuko_idle_1")};
        clips.push_back(c);
    }
    return clips;
}

struct Level : game_test::Escena {
    eng::Object* nuko = nullptr;
    ControlNukoIphone* control = nullptr;
    AnimationManager* anim = nullptr;
    eng::AnimatedSprite* sprite = nullptr;
    eng::CharacterController* cc = nullptr;
    eng::ParticleEmitter* flame = nullptr;
    eng::ParticleEmitter* dust = nullptr;
    eng::SpriteRenderer* weapon = nullptr;
    eng::UiImage* countdown = nullptr;
    eng::UiImage* blackout = nullptr;
    DibujadorCorazones* hearts = nullptr;
    eng::Object* groundTrigger = nullptr;  // set by the tests that need one

    // The suit is written to the save store first ("" writes nothing). Nuko stands at `at`.
    explicit Level(const std::string& suit = "Normal", eng::Vec3 at = {0, 0, 0}) {
        if (!suit.empty()) save.set(SaveKeys::TrajeNuko, suit);
        blackout = world.createObject("FundidoNegro")->add<eng::UiImage>();
        blackout->color = eng::Color::black();
        countdown = world.createObject("CountDownText")->add<eng::UiImage>();
        hearts = world.createObject("DibujadorCorazones")->add<DibujadorCorazones>();
        flame = emitter("JetPackAnim");
        dust = emitter("Dust");
        eng::Object* arma = world.createObject("ArmaNukoMano");
        weapon = arma->add<eng::SpriteRenderer>();

        // Built whole before it wakes, as the scene loader does.
        nuko = world.createDetached("Nuko", nullptr);
        nuko->setTag("Player");
        nuko->setPosition(at);
        cc = nuko->add<eng::CharacterController>();
        sprite = nuko->add<eng::AnimatedSprite>();
        sprite->clips = allNukoClips();
        sprite->defaultClip = "Rest";
        anim = nuko->add<AnimationManager>();
        control = nuko->add<ControlNukoIphone>();
        game_test::ponerCuentaAtras(*control);
        control->ArmaNuko = arma;
        control->AnimJetPack1 = flame;
        control->ParticulaSuelo = dust;
        control->AnimArma = weapon;
        world.activateNew(nuko);
    }

    eng::ParticleEmitter* emitter(const char* name) {
        auto* e = world.createObject(name)->add<eng::ParticleEmitter>();
        e->playOnAwake = false;
        e->stop();
        return e;
    }

    // Through the countdown to "Go".
    void go() {
        for (int i = 0; i < 600 && !control->Started; ++i) frame();
    }

    // What the one-shot sounds played, with the audio clock of each.
    const std::vector<eng::PlayRecord>& sounds() { return world.system<eng::AudioSystem>().engine().log(); }
};

}  // namespace nuko::player_test
