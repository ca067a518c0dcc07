#pragma once
// A pad that cancels the jet-pack climb when Nuko enters it.

#include "engine/core/component.h"
#include "engine/physics/collider.h"

namespace nuko {

class CambiarVelocidadSalto : public eng::Component {
public:
    void onTriggerEnter(eng::Collider& other) override;
    ENG_NO_FIELDS(CambiarVelocidadSalto)
};

}  // namespace nuko
