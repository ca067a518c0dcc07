/*
 * Leaves the scene in two stages. A tap resets the score unless the button continues a game or
 * opens the credits, then sets Fundido; update advances the fade until it reports black, writes
 * the save keys and loads NivelACargar.
 */
#include "game/frontend/CargarEscenaBoton.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/frontend/LimpiarEscena.h"
#include "game/progress/ScoreAcumuladoScript.h"

namespace nuko {

namespace {

// The save key of each intro, in the order of EscenaIntro (none for Nada).
constexpr std::array<IntKey, 7> kClavesIntro{IntKey{""},
                                             SaveKeys::IntroBoss01,
                                             SaveKeys::IntroBoss02,
                                             SaveKeys::IntroBoss03_01,
                                             SaveKeys::IntroBoss03_02,
                                             SaveKeys::IntroBoss03_03,
                                             SaveKeys::IntroBoss04};

}  // namespace

void CargarEscenaBoton::awake() {
    AudioJuego = findOn<eng::AudioSource>(world(), ObjectNames::CamaraNuko);
    if (!IsCreditos) buscarScore();
}

void CargarEscenaBoton::buscarScore() {
    ScriptScore = findOn<ScoreAcumuladoScript>(world(), ObjectNames::AcumulacionScore);
}

void CargarEscenaBoton::onTapped() {
    // Pulsado stays set after the fade ends, so further taps can neither reset the score again nor
    // restart the fade.
    if (Pulsado) return;
    Pulsado = true;
    Fundido = true;
    if (!IsContinuar && !IsCreditos) {
        // Looked up again because awake may have found no holder.
        if (!ScriptScore) buscarScore();
        if (ScoreAcumuladoScript* holder = ScriptScore.get()) holder->ReiniciarScore();
    }
    SaveData save(world());
    if (IsBonus) eng::debugLog("TotalEstrellas = " + std::to_string(save.get(SaveKeys::TotalEstrellas)));
    if (NextBoss) {
        // The modulo keeps the index inside the seven entries: 8 would read entry 1, IntroBoss01.
        IntKey clave = kClavesIntro[std::size_t(Intro) % kClavesIntro.size()];
        if (!clave.name.empty()) eng::debugLog(std::string(clave.name) + " = " + std::to_string(save.get(clave)));
    }
}

void CargarEscenaBoton::update() {
    if (!Fundido) return;
    bool negro = pasoFundido(tparam, alpha, kPasoFundido, true, fundidoNegro(*this, FundidoNegro));
    // The volume mirrors the fade: at tparam 0.25 the music plays at 0.75.
    if (auto* musica = AudioJuego.get()) musica->setVolume(1 - tparam);
    if (!negro) return;

    eng::World& w = world();
    SaveData save(w);
    Fundido = false;
    w.setTimeScale(1);
    save.batch([&] {
        // Written only when absent, so a stored value survives; the two keys below are overwritten
        // on each load.
        if (!save.has(SaveKeys::NukoInmune)) save.set(SaveKeys::NukoInmune, 1);
        save.set(SaveKeys::NivelACargar, NivelACargar);
        save.set(SaveKeys::BalasAux, 0);
    });
    w.loadScene(NivelACargar);
}

ENG_REGISTER(CargarEscenaBoton);

}  // namespace nuko
