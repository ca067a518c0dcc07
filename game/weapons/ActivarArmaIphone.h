#pragma once
// The weapon pickup: Nuko's touch gives him a random special weapon with a full bar (on a boss
// level only the three-way gun, the machine gun or the mini machine gun) and switches the
// announcement on with that weapon's picture. It wakes when it comes on screen and is gone when
// it leaves it.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/ui.h"

namespace nuko {

class DisparoSelectivoIphone;
class ActivarIntroArma;

class ActivarArmaIphone : public eng::Component {
public:
    eng::ClipRef SoundPill;
    eng::Ref<DisparoSelectivoIphone> Disparo;           // Nuko's, found when created
    eng::Ref<ActivarIntroArma> ScriptArmaCamara;        // the announcement ("IntroArma" when not given)
    eng::Ref<eng::UiImage> CambioSprite;                // its image, found when created
    eng::SpriteRef tripleGun, machineGun, spikeGun, flameThrower, ballGun;  // pictures of weapons 1 to 5
    bool IsBoss = false;

    static constexpr int kUltimaArmaJefe = 3;  // boss levels: weapons 1 to 3
    static constexpr int kUltimaArma = 5;

    void awake() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;
    void onTriggerEnter(eng::Collider& other) override;

    ENG_FIELDS(ActivarArmaIphone, SoundPill, ScriptArmaCamara, tripleGun, machineGun, spikeGun, flameThrower, ballGun,
               IsBoss)

private:
    bool cogido_ = false;
};

}  // namespace nuko
