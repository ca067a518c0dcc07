#pragma once
// The wall turret: fixed in place, it fires a shot aimed at Nuko's height every TimeShoot
// seconds while it is on screen, the first 0.4 s after it comes into view.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class Artefacto : public eng::Component {
public:
    float TimeShoot = 1.7f;
    float proyectilevelocity = 20;
    eng::TemplateRef proyectile;
    eng::ClipRef AudioDisparo;
    eng::ObjectRef NukoTransform;  // aimed at; Nuko himself when the scene leaves it unset

    static constexpr double kPrimerDisparo = 0.4;
    static constexpr double kVidaDisparo = 2.5;

    void awake() override { setEnabled(false); }
    void onBecameVisible() override;
    void onBecameInvisible() override;
    // One aimed shot, with its sound.
    void DisparoDirigido();

    ENG_FIELDS(Artefacto, TimeShoot, proyectilevelocity, proyectile, AudioDisparo, NukoTransform)
};

}  // namespace nuko
