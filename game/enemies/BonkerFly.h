#pragma once
// BonkerFly: a slow fly that creeps left, circled by its mosquitoes (RotateAround), and fires an
// aimed shot at Nuko every 1.45 s once it is on screen. When it dies its health handler sends
// the mosquitoes to attack.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class BonkerFly : public eng::Component {
public:
    float Speed = 1;
    float proyectilevelocity = 10;
    eng::TemplateRef proyectile;
    eng::ClipRef AudioDisparo, ClipStart;
    eng::ObjectRef PosicionNuko;  // found when it is created

    static constexpr double kPeriodoDisparo = 1.45, kVidaDisparo = 1.5;

    void awake() override;
    void fixedUpdate() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    // Aimed at Nuko, nudged away from him, with the shot sound.
    void Disparo();

    ENG_FIELDS(BonkerFly, Speed, proyectilevelocity, proyectile, AudioDisparo, ClipStart, PosicionNuko)
};

}  // namespace nuko
