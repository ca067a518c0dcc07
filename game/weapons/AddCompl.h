#pragma once
// The side-gun pickup: Nuko's touch adds a side gun to his basic gun (the first one also shows
// the side-gun sprite), up to two; a pickup beyond that only plays its sound and burst.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class DisparoSelectivoIphone;
class PoolStardust;

class AddCompl : public eng::Component {
public:
    eng::ClipRef SonidoItem;
    eng::Ref<DisparoSelectivoIphone> ScriptDisparos;  // Nuko's weapon controller
    eng::Ref<PoolStardust> ScriptPool;                // the bursts of "PoolMuerteStardust"

    void awake() override;
    void onTriggerEnter(eng::Collider& other) override;

    ENG_FIELDS(AddCompl, SonidoItem)

private:
    bool cogido_ = false;
};

}  // namespace nuko
