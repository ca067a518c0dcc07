#pragma once
// FloatBit: a floating mine that stays where it is and fires straight up every `TimeShoot`
// seconds from the start of the level, until it has been on screen and left it.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class FloatBit : public eng::Component {
public:
    float TimeShoot = 1.2f;
    float proyectilevelocity = 10;
    eng::TemplateRef proyectile;
    eng::ClipRef AudioDisparo;

    static constexpr double kVidaDisparo = 1.5;

    // Asleep until seen; the shooting timer starts with the level all the same.
    void awake() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    void Disparo();

    ENG_FIELDS(FloatBit, TimeShoot, proyectilevelocity, proyectile, AudioDisparo)
};

}  // namespace nuko
