/*
 * Ends a flight-stage run and carries it to one of two exits. Dead() latches the death, then a
 * routine either leads to DestruirNuko() or, for the final death, raises LuzRoja. From there
 * update() and CargarEscena() hand over to each other through flags: the finished flash starts the
 * routine, the routine raises FundidoNegro, and the finished fade loads the scene. Flash and fade
 * share tparam, so they must not run at the same time.
 */
#include "game/core/DibujadorCorazonesInterlude.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui.h"
#include "game/core/PanelMuerte.h"
#include "game/progress/AdministrarEstrellas.h"
#include "game/progress/EstadisticaBonus.h"
#include "game/shared/PlayerControl.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneContract.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"

namespace nuko {

namespace {

constexpr int kVistaMuerte = 1;  // HacerEstadistica's trigger for the death view

}  // namespace

void DibujadorCorazonesInterlude::awake() {
    eng::World& w = world();
    if (!ScriptAudioHigh) ScriptAudioHigh = findOn<eng::AudioHighPassFilter>(w, ObjectNames::CamaraNuko);
    if (!AudioCamara) AudioCamara = findOn<eng::AudioListener>(w, ObjectNames::CamaraNuko);
}

// Searches by tag only when no reference is set, then keeps the result; while no ship is found it
// returns null and the next call searches again.
eng::Object* DibujadorCorazonesInterlude::nave() {
    if (!ScriptControlNave) ScriptControlNave = world().findWithTag(Tags::Player);
    return ScriptControlNave.get();
}

PlayerControl* DibujadorCorazonesInterlude::controlNave() {
    eng::Object* n = nave();
    return n ? n->get<PlayerControl>() : nullptr;
}

void DibujadorCorazonesInterlude::Dead(bool IsFinal) {
    if (muerto_) return;
    muerto_ = true;
    eng::World& w = world();
    eng::Object* ship = nave();
    empezarMuerte(w, DieSound, controlNave(), PrefabMorir, ship);
    // Switched off only after empezarMuerte has used the ship's position and controller.
    if (ship) ship->setActive(false);
    if (IsFinal) startRoutine(&DibujadorCorazonesInterlude::DelayFinal);
    else startRoutine(&DibujadorCorazonesInterlude::Delay);
}

eng::Routine DibujadorCorazonesInterlude::Delay() {
    // Counted on the clock that empezarMuerte has halved: 0.7 game seconds last about 1.4 real
    // ones.
    co_await eng::Seconds(kEsperaMuerte);
    DestruirNuko();
}

eng::Routine DibujadorCorazonesInterlude::DelayFinal() {
    LuzRoja = true;
    // Opened before anything is shown: quitting during the flash keeps it.
    SaveData(world()).unlockPlanet(NivelPlaneta);
    co_await eng::Seconds(kEsperaMuerte);
}

void DibujadorCorazonesInterlude::DestruirNuko() {
    eng::World& w = world();
    if (eng::Object* fin = w.find(ObjectNames::FinEscena)) ScriptEstadisticas = fin->get<EstadisticaBonus>();

    abrirPanelMuerte(ScriptAudioHigh.get(), CamaraEstadisticas.get());
    if (CamaraEstadisticas)
        if (auto* estrellas = CamaraEstadisticas->getInChildren<AdministrarEstrellas>(true)) estrellas->ActivarEstrella();
    if (ObjetosMorir) ObjetosMorir->setActive(true);

    if (EstadisticaBonus* panel = ScriptEstadisticas.get()) panel->HacerEstadistica(kVistaMuerte);

    // The muffling tween started above runs in real time, so stopping the clock doesn't freeze it.
    w.setTimeScale(0);
    // All sound stops: the listener stays off until the scene changes.
    if (auto* oido = AudioCamara.get()) oido->setEnabled(false);
}

void DibujadorCorazonesInterlude::update() {
    eng::World& w = world();
    const float dt = w.deltaTime();
    if (LuzRoja) {
        // At 2 per second tparam reaches 1 after 0.5 s; the last step may overshoot, hence the
        // clamp on the alpha.
        tparam += kVelocidadFundido * dt;
        if (auto* luz = LuzRojaSprite.get()) luz->color = eng::Color{1, 1, 1, std::clamp(tparam, 0.f, 1.f)};
        if (tparam >= 1) {
            LuzRoja = false;
            startRoutine(&DibujadorCorazonesInterlude::CargarEscena);
            // Back to normal speed, so the wait in CargarEscena and the black fade don't run at
            // the death's half speed.
            w.setTimeScale(1);
            // Zeroed for the black fade, which would otherwise finish on its first frame.
            tparam = 0;
            Alpha = 0;
        }
    }
    if (FundidoNegro) {
        tparam += kVelocidadFundido * dt;
        alpha = std::clamp(tparam, 0.f, 1.f);
        if (auto* negro = FundidoNegroSprite.get()) negro->setAlpha(alpha);
        if (tparam >= 1) {
            tparam = 0;
            FundidoNegro = false;
            w.loadScene(EscenaACargar);
        }
    }
}

// With EscenaACargar at 20, a stored intro value of 1 makes it 21 and other values leave it. The
// number is settled before update() can load it, because FundidoNegro rises only after the wait.
eng::Routine DibujadorCorazonesInterlude::CargarEscena() {
    // With the intro of that key watched, the scene after it is the one to go to.
    if (SaveData(world()).get(SaveKeys::IntroBoss03_03) == 1) EscenaACargar += 1;
    co_await eng::Seconds(kEsperaFundido);
    FundidoNegro = true;
}

ENG_REGISTER(DibujadorCorazonesInterlude, ENG_METHOD(DibujadorCorazonesInterlude, Dead),
             ENG_METHOD(DibujadorCorazonesInterlude, DestruirNuko), ENG_METHOD(DibujadorCorazonesInterlude, Delay),
             ENG_METHOD(DibujadorCorazonesInterlude, DelayFinal), ENG_METHOD(DibujadorCorazonesInterlude, CargarEscena));
NUKO_LOOKS_UP(DibujadorCorazonesInterlude, byName(ObjectNames::CamaraNuko), byName(ObjectNames::FinEscena));

}  // namespace nuko
