#pragma once
// The heart pickup: Nuko running into it gets one heart back (even inside the invulnerability
// window), with a stardust burst where it was.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "game/core/DibujadorCorazones.h"

namespace nuko {

class PoolStardust;

class LlenarCorazon : public eng::Component {
public:
    eng::Ref<DibujadorCorazones> ScriptCorazones;  // scene data; "DibujadorCorazones" when unset
    eng::Ref<PoolStardust> ScriptPool;             // found on "PoolMuerteStardust"

    void awake() override;
    void onTriggerEnter(eng::Collider& other) override;

    ENG_FIELDS(LlenarCorazon, ScriptCorazones)
};

}  // namespace nuko
