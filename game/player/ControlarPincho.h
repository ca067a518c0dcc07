#pragma once
// A spike that knocks Nuko back: one heart, his side gun hidden, and a push of 20 units a second
// to the left for `duration` seconds while the camera shakes. Touching it again restarts the push.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/physics/character_controller.h"
#include "engine/render/sprite_renderer.h"

namespace nuko {

class DibujadorCorazones;

class ControlarPincho : public eng::Component {
public:
    eng::ObjectRef Nukot;      // Nuko's object
    eng::ObjectRef Cam1;       // the camera to shake
    eng::ObjectRef Corazones;  // the object with the hearts controller
    eng::Ref<eng::SpriteRenderer> Pistola;  // hidden on contact
    float duration = 0.5f;
    bool Trigger = false;      // pushing
    float startTime = 0;

    // Found when it starts.
    eng::Ref<eng::CharacterController> controller;  // Nuko's
    eng::Ref<DibujadorCorazones> ScriptCorazones;   // on Corazones

    static constexpr float kEmpuje = 20;      // units per second, to the left
    static constexpr float kSacudida = 3;     // degrees of the camera shake
    static constexpr float kTiempoSacudida = 1;

    void start() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;

    ENG_FIELDS(ControlarPincho, Nukot, Cam1, Corazones, Pistola, duration, Trigger, startTime)

private:
    void findParts();
};

}  // namespace nuko
