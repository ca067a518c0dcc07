#pragma once
// Sounds of the levels.
//
//   ActivarSonido         holds the level music (the main camera's source) paused until Nuko
//                         (tag "Player") enters its trigger.
//   ActivarSonidoVisible  plays its own looping sound only while its object is on screen, and
//                         tags the object "Rayo" meanwhile ("Enemigo" otherwise), so that the
//                         results panel can pause every such sound.

#include "engine/audio/audio_system.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class ActivarSonido : public eng::Component {
public:
    eng::Ref<eng::AudioSource> AudioPantalla;  // the main camera's source when not set

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;

    ENG_FIELDS(ActivarSonido, AudioPantalla)
};

class ActivarSonidoVisible : public eng::Component {
public:
    eng::Ref<eng::AudioSource> AudioRayo;  // its own source when not set

    void awake() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    ENG_FIELDS(ActivarSonidoVisible, AudioRayo)
};

}  // namespace nuko
