#include "game/frontend/BotonSoundMenu.h"

#include "engine/audio/audio_system.h"
#include "game/shared/SaveData.h"

namespace nuko {

void BotonSoundMenu::awake() {
    if (!SpriteSound) SpriteSound = get<eng::UiImage>();
}

void BotonSoundMenu::icono() {
    if (SpriteSound) SpriteSound->sprite = SonidoOn == 1 ? sonidoOFFiconSprite : sonidoOniconSprite;
}

void BotonSoundMenu::start() {
    SonidoOn = SaveData(world()).get(SaveKeys::SonidoOn);
    icono();
}

void BotonSoundMenu::onTapped() {
    SaveData save(world());
    // 1 means muted: a tap turns the sound on; anything else turns it off.
    SonidoOn = save.get(SaveKeys::SonidoOn) == 1 ? 0 : 1;
    eng::AudioListener::setVolume(world(), SonidoOn == 1 ? 0.f : 1.f);
    icono();
    save.set(SaveKeys::SonidoOn, SonidoOn);
}

ENG_REGISTER(BotonSoundMenu);

}  // namespace nuko
