/*
 * Ties the bar to the gun's jam through the controller's Bloqueo flag: UpBar raises the bar on a
 * repeating call, while update watches for an empty bar, sets the flag and starts RetrasoArma,
 * which clears it after the wait.
 */
#include "game/weapons/SliderAmmo.h"

#include "engine/core/world.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SceneNames.h"
#include "game/weapons/DisparoSelectivoIphone.h"

namespace nuko {

void SliderAmmo::awake() {
    Slider = get<eng::UiSlider>();
    invokeRepeating(&SliderAmmo::UpBar, kPeriodoRecarga, kPeriodoRecarga);
    disparo();
}

DisparoSelectivoIphone* SliderAmmo::disparo() {
    // Searches again on each call until the controller is found, so a player that appears after
    // awake is still picked up.
    if (!ScriptDisparo)
        if (eng::Object* nuko = world().findWithTag(Tags::Player)) ScriptDisparo = nuko->get<DisparoSelectivoIphone>();
    return ScriptDisparo.get();
}

void SliderAmmo::UpBar() {
    eng::UiSlider* s = Slider.get();
    if (s && s->value < 1 && !ArmaEspecial) s->setValue(s->value + kRecarga);
}

void SliderAmmo::update() {
    eng::UiSlider* s = Slider.get();
    if (!s || s->value > 0) return;
    if (DisparoSelectivoIphone* d = disparo()) d->Bloqueo = true;
    if (eng::Renderer* r = SpriteEmpty.get()) r->setEnabled(true);
    // Reached on every frame that finds the bar empty, so several waits can overlap; SonidoFinal
    // keeps the later ones from repeating the sound.
    startRoutine(&SliderAmmo::RetrasoArma);
}

eng::Routine SliderAmmo::RetrasoArma() {
    if (!SonidoFinal) {
        playAtCamera(world(), ClipAmmoFinal);
        SonidoFinal = true;
    }
    co_await eng::Seconds(kAtasco);
    SonidoFinal = false;
    if (DisparoSelectivoIphone* d = disparo()) d->Bloqueo = false;
    if (eng::Renderer* r = SpriteEmpty.get()) r->setEnabled(false);
}

ENG_REGISTER(SliderAmmo, ENG_METHOD(SliderAmmo, UpBar), ENG_METHOD(SliderAmmo, RetrasoArma));

}  // namespace nuko
