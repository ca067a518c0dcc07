#pragma once
// Flown through by the ship, it switches a group of stardust off with everything in it.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class DesactivarAro : public eng::Component {
public:
    eng::ObjectRef GrupoStardust;

    void onTriggerEnter(eng::Collider& other) override;

    ENG_FIELDS(DesactivarAro, GrupoStardust)
};

}  // namespace nuko
