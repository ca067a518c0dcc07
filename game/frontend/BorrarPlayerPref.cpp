#include "game/frontend/BorrarPlayerPref.h"

#include "engine/audio/audio_system.h"
#include "game/core/SaveData.h"

namespace nuko {

void BorrarPlayerPref::awake() {
    SaveData save(world());
    SonidoOn = save.get(SaveKeys::SonidoOn);
    PrimeraVez = save.get(SaveKeys::PrimeraVez);
    if (PrimeraVez == 0) Borrar();
    if (!save.has(SaveKeys::IntroBoss04.name)) save.set(SaveKeys::IntroBoss04, 0);
    // "SonidoOn" 1 means muted.
    eng::AudioListener::setVolume(world(), save.get(SaveKeys::SonidoOn) == 1 ? 0.f : 1.f);
}

void BorrarPlayerPref::Borrar() { SaveData(world()).Borrar(SonidoOn); }

ENG_REGISTER(BorrarPlayerPref, ENG_METHOD(BorrarPlayerPref, Borrar));

}  // namespace nuko
