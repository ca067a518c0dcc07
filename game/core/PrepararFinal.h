#pragma once
// The close of an on-foot level: the trigger before the gift meteor that holds Nuko in his
// bubble and stops the camera, and `Final` on "FinEscena", which takes the controls away so
// that Nuko walks on slowly into the results.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class TriggerSuelo;

class PrepararFinal : public eng::Component {
public:
    eng::ObjectRef MeteoritoFinal;       // the gift meteor; none on a level without one
    eng::Ref<TriggerSuelo> ScriptSuelo;  // Nuko's ground trigger; found when not set
    bool IsDiamante = false;

    void onTriggerEnter(eng::Collider& other) override;
    ENG_FIELDS(PrepararFinal, MeteoritoFinal, IsDiamante)
};

class Final : public eng::Component {
public:
    eng::ObjectRef Nuko;  // the object tagged "Player"

    void start() override;
    void QuitarControles();
    static constexpr float kVelocidadFinal = 8;
    ENG_NO_FIELDS(Final)
};

}  // namespace nuko
