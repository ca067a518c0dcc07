#pragma once
// Bibit: a small flyer that drifts left at `Speed`, bobbing with a phase of its own, and shoots
// every `TimeShoot` seconds from the start of the level: straight ahead, or (DirectionalShoot)
// at Nuko's height, which it only knows once it has been on screen.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class Bibit : public eng::Component {
public:
    float Speed = 3;
    float height = 2;
    float VariableTiming = 1;
    float TimeShoot = 1.7f;
    float proyectilevelocity = 20;
    bool DirectionalShoot = false;
    eng::TemplateRef proyectile;
    eng::ClipRef AudioDisparo, ClipStart;
    eng::ObjectRef NukoTransform;  // Nuko, found when it first comes into view
    float AuxSpeed = 0;
    float timingOffset = 0;
    float push = 0;

    static constexpr double kVidaDisparo = 1.5;

    // Asleep until seen; the shooting timer starts with the level all the same.
    void awake() override;
    void update() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    // At Nuko's height (nothing before it has seen him), no sound.
    void DisparoDirigido();
    // Straight ahead, with the shot sound.
    void Disparo();

    ENG_FIELDS(Bibit, Speed, height, VariableTiming, TimeShoot, proyectilevelocity, DirectionalShoot, proyectile,
               AudioDisparo, ClipStart, NukoTransform, AuxSpeed, timingOffset, push)

private:
    const char* metodoDisparo() const { return DirectionalShoot ? "DisparoDirigido" : "Disparo"; }
};

}  // namespace nuko
