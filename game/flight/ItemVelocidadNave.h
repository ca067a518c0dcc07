#pragma once
// The speed pickup of a flight stage: flown through, it goes, the star field starts again and the
// ship speeds up over 5 s to `VelocidadFinal`, which it keeps for the rest of the stage, the
// stars streaming faster with it.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/particles.h"

namespace nuko {

class ControlNave;

class ItemVelocidadNave : public eng::Component {
public:
    int VelocidadFinal = 60;
    float SpeedFinalParticles = 7;
    eng::Ref<eng::ParticleEmitter> EstrellasUniverso;  // the star field
    bool ItemVelocidad = false;  // the ship is speeding up
    bool Particulas = false;     // the stars are
    float tparam = 0;
    float SpeedParticles = 0;    // the stars' start speed
    eng::Ref<ControlNave> ScriptNave;  // the ship ("Player") when unset

    static constexpr float kRitmo = 0.2f;  // tparam per second: 5 s to the top speed

    void start() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;

    ENG_FIELDS(ItemVelocidadNave, VelocidadFinal, SpeedFinalParticles, EstrellasUniverso, ItemVelocidad, Particulas,
               tparam, SpeedParticles, ScriptNave)
};

}  // namespace nuko
