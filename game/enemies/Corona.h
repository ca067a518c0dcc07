#pragma once
// The crown pickup that crowned enemies drop when they die: it floats off to the right in a
// wave, and when Nuko catches it the level's crown is marked as won in "DatosCorona" and he
// gets 500 points. It is gone once it leaves the screen.
//
// A crown is made from a template when its enemy dies, so it cannot be told its level by the
// scene: with NivelGuardarDatos at kNivelDeLaEscena it takes the slot of the level it is in
// (LevelSlots.h).

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/physics/rigid_body.h"
#include "game/core/ManejadorNiveles.h"

namespace eng {
class Collider;
}

namespace nuko {

class Corona : public eng::Component {
public:
    float height = 12;
    float timingOffset = 0;  // a random phase, 0 to pi/2, taken when created
    float push = 0;          // this step's wave times height
    int NivelGuardarDatos = 0;  // the level's slot in the save arrays
    static constexpr int kNivelDeLaEscena = -1;
    eng::TemplateRef Particulas;
    eng::TemplateRef ExplosionBurbuja;
    eng::ClipRef ClipCorona;
    eng::Ref<ManejadorNiveles> Niveles;

    static constexpr float kVelocidadX = 10;
    static constexpr int kPuntos = 500;
    static constexpr double kVidaParticulas = 1;
    static constexpr double kVidaBurbuja = 0.3;

    void awake() override;
    void fixedUpdate() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;
    void onTriggerEnter(eng::Collider& other) override;

    ENG_FIELDS(Corona, height, timingOffset, push, NivelGuardarDatos, Particulas, ExplosionBurbuja, ClipCorona, Niveles)

private:
    eng::Ref<eng::RigidBody> cuerpo_;
};

}  // namespace nuko
