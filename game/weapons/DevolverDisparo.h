#pragma once
// An enemy part that throws Nuko's shots back: a shot tagged "ArmaNuko" that reaches it comes
// back as a copy of "BalaDevuelta" flying left at 35 units per second from where it hit (an
// enemy shot: it costs Nuko a heart). Touching it costs Nuko a heart too. It acts while it is on
// screen and is destroyed once it leaves it.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/sprite_renderer.h"

namespace nuko {

class DibujadorCorazones;

class DevolverDisparo : public eng::Component {
public:
    // The reflected shot's template: the scene object "BalaDevuelta" (switched off), found when
    // created; without one the template file of that name is used.
    eng::ObjectRef Proyectil;
    eng::ClipRef EnemigoInmune;
    eng::Ref<DibujadorCorazones> ScriptCorazones;
    eng::Ref<eng::SpriteRenderer> Anim, AnimArma;  // Nuko's and his weapon's, for the hit blink

    static constexpr float kVelocidadDevuelta = 35;
    static constexpr double kVidaDevuelta = 1.5;  // more than enough to cross the screen

    void awake() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;
    void onTriggerEnter(eng::Collider& other) override;

    ENG_FIELDS(DevolverDisparo, Proyectil, EnemigoInmune)
};

}  // namespace nuko
