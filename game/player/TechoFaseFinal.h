#pragma once
// The kill zones above and below the play area of the fourth world's final phase. Nuko dies in
// them, and the hearts controller learns which one it was, so that a revive puts him 4 units
// back inside the level.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/physics/collider.h"
#include "game/core/DibujadorCorazones.h"

namespace nuko {

class TechoFaseFinal : public eng::Component {
public:
    eng::Ref<DibujadorCorazones> ScriptCorazones;
    bool Arriba = false;             // the top zone

    // What the hearts controller's SueloMundo4 is set to.
    static constexpr int kMuerteArriba = 2;
    static constexpr int kMuerteAbajo = 1;

    void onTriggerEnter(eng::Collider& other) override;

    ENG_FIELDS(TechoFaseFinal, ScriptCorazones, Arriba)
};

}  // namespace nuko
