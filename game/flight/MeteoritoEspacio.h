#pragma once
// A meteor of a flight stage. The ship flying into it bursts it from the meteor pool; it costs
// fuel and shakes the ship unless the fuel bar is immune, and it cracks and is gone either way.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class BarraNave;
class PoolMeteorito;

class MeteoritoEspacio : public eng::Component {
public:
    eng::Ref<BarraNave> ScriptBarra;     // found on "SliderFuel"
    eng::Ref<PoolMeteorito> ScriptPool;  // found on "PoolMuerteMeteorito"
    eng::ClipRef ClipHurt, ClipCrackMeteorito;

    void awake() override;
    void onTriggerEnter(eng::Collider& other) override;

    ENG_FIELDS(MeteoritoEspacio, ClipHurt, ClipCrackMeteorito)

private:
    bool roto_ = false;  // burst already: a second contact in the same step counts for nothing
};

}  // namespace nuko
