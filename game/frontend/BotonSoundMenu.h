#pragma once
// The sound switch of the title screen: a tap mutes or unmutes the game (the listener's master
// volume) and stores the choice under "SonidoOn" (1 = muted); its icon shows the setting.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/ui.h"

namespace nuko {

class BotonSoundMenu : public eng::Component {
public:
    int SonidoOn = 0;                    // the stored setting as last read or written
    eng::Ref<eng::UiImage> SpriteSound;  // the icon; the button's own image when not set
    eng::SpriteRef sonidoOniconSprite;
    eng::SpriteRef sonidoOFFiconSprite;

    void awake() override;
    void start() override;
    void onTapped() override;

    ENG_FIELDS(BotonSoundMenu, SonidoOn, SpriteSound, sonidoOniconSprite, sonidoOFFiconSprite)

private:
    void icono();
};

}  // namespace nuko
