#pragma once
// The new-game button of the main menu. Every instance runs the start-up check when it is
// created: a store that was never initialised gets the new-game values, "IntroBoss04" is made
// to exist, and the sound setting is applied to the listener. An instance without `BotonStart`
// is a new-game button: a tap erases all progress (keeping the sound setting read at start-up),
// refreshes the galaxy map, fades to black and reloads through the loading scene (build index 0).
//
// Scene objects: the accumulated-score holder (ScoreAcumuladoScript), found by its type.

#include "engine/audio/audio_system.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/ui.h"
#include "game/frontend/LoadPlanet.h"

namespace nuko {

class ScoreAcumuladoScript;

class BorrarPlayerPref : public eng::Component {
public:
    static constexpr float kVelocidadFundido = 1.4f;  // tparam per second: the reload after 0.71 s
    static constexpr float kTiempoCover = 1.5f;       // the cover turns opaque (real time)

    int PrimeraVez = 0;
    int SonidoOn = 0;         // the sound setting read at start-up (1 = muted)
    bool BotonStart = false;  // this instance is not a new-game button
    eng::Ref<LoadPlanetFinal> ScriptPlanetaFinal;  // the last planet, refreshed by a new game
    eng::Ref<eng::UiImage> FundidoNegro;
    eng::Ref<eng::AudioSource> AudioJuego;  // the reload waits for it: without it a tap only erases
    bool Fundido = false;
    float tparam = 0;
    float tparamAudio = 0;

    void awake() override;
    void update() override;
    void onTapped() override;
    // The new game: every key erased, the accumulated score reset, the new-game values written,
    // the galaxy map refreshed.
    void Borrar();

    ENG_FIELDS(BorrarPlayerPref, PrimeraVez, SonidoOn, BotonStart, ScriptPlanetaFinal, FundidoNegro, AudioJuego,
               Fundido, tparam, tparamAudio)

private:
    // The accumulated-score holder, wherever it lives (it outlives scenes).
    eng::Ref<ScoreAcumuladoScript> ScriptScore;
    ScoreAcumuladoScript* holder();
};

}  // namespace nuko
