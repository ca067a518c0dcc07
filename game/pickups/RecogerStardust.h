#pragma once
// A stardust pickup: counted, scored and burst when Nuko runs into it; its image goes but the
// object stays until it leaves the screen.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "game/core/ManejadorNiveles.h"

namespace nuko {

class PoolStardust;

class RecogerStardust : public eng::Component {
public:
    int Score = 50;
    eng::Ref<ManejadorNiveles> Niveles;  // scene data; "ManejadorNiveles" when unset
    eng::ClipRef collectsound;
    eng::Ref<PoolStardust> ScriptPool;   // found on "PoolMuerteStardust"

    void awake() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;
    void onTriggerEnter(eng::Collider& other) override;
    // Destroys the pickup (for animation events).
    void TerminarStardust();

    ENG_FIELDS(RecogerStardust, Score, Niveles, collectsound)
};

}  // namespace nuko
