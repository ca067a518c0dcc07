#pragma once
// The two volumes Nuko carries to learn about the ground: the ground trigger at his feet tells
// the player controller when he lands on or leaves ground, the ceiling trigger at his head stops
// his climb when it meets ground from below.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace eng {
class ParticleEmitter;
}

namespace nuko {

class ControlNukoIphone;

class TriggerSuelo : public eng::Component {
public:
    eng::Ref<ControlNukoIphone> Nuko;      // of the object tagged "Player"
    eng::Ref<eng::ParticleEmitter> JetPack;  // the flame, "JetPackAnim"
    bool SueloActivo = false;  // on ground
    bool FinEscena = false;    // a level-end sequence asks for the ground to be announced once more
    int ActivarSuelo = 0;      // landings

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerStay(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

    ENG_FIELDS(TriggerSuelo, SueloActivo, FinEscena, ActivarSuelo)

private:
    // Contacts can arrive before start (the trigger is switched on in the middle of a frame).
    void findParts();
};

class TriggerTecho : public eng::Component {
public:
    eng::ObjectRef Nuko;  // the object tagged "Player"

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;

    ENG_NO_FIELDS(TriggerTecho)
};

}  // namespace nuko
