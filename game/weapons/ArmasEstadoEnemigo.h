#pragma once
// On enemy shots: the first touch of Nuko costs him a heart and blinks him; the shot goes.
// Touching him twice in one step costs one heart.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class DibujadorCorazones;

class ArmasEstadoEnemigo : public eng::Component {
public:
    bool Activo = false;  // the shot has already hit
    eng::Ref<DibujadorCorazones> ScriptCorazones;
    float Aceleracion = 1;

    void onTriggerEnter(eng::Collider& other) override;

    ENG_FIELDS(ArmasEstadoEnemigo, Activo, Aceleracion)
};

}  // namespace nuko
