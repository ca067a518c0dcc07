#pragma once
// The two contact hazards of the boss levels. A boss's laser beam (`ManejadorLaser`) costs Nuko a
// heart with his hurt blink and sound; the kill volume (`CuboFinalBoss`) kills him whatever
// hearts he has left.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/sprite_renderer.h"

namespace eng {
class Collider;
}

namespace nuko {

class DibujadorCorazones;

class ManejadorLaser : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> Anim, AnimArma;  // Nuko's and the hand weapon's; found at start
    eng::ObjectRef Nuko;                           // tagged "Player"; found at start
    eng::Ref<DibujadorCorazones> ScriptCorazones;  // on "DibujadorCorazones" when not set
    eng::ClipRef HurtNuko;

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;

    ENG_FIELDS(ManejadorLaser, ScriptCorazones, HurtNuko)
};

class CuboFinalBoss : public eng::Component {
public:
    eng::Ref<DibujadorCorazones> ScriptDibujador;  // on "DibujadorCorazones" when not set

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;

    ENG_FIELDS(CuboFinalBoss, ScriptDibujador)
};

}  // namespace nuko
