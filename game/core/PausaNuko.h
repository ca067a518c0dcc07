#pragma once
// The pause button of an on-foot level (the image "Pause"). A tap stops the game clock, muffles
// the sound through the high-pass filter, slides the results panel in with its pause items,
// holds the curve and bouncing movers and blocks Nuko's touches. The resume button of the panel
// (Resume) undoes it all.
//
// Scene objects: the panel's camera, its revive, pause and end groups (all set by the scene);
// found by the behaviour: the object tagged "Player", "CountDownText", the first high-pass filter
// of the scene and, unless the level has no results panel, the results behaviour on "FinEscena".

#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace eng {
class AudioHighPassFilter;
}

namespace nuko {

class Estadisticas;
class EstadisticasFinal;

class PausaNuko : public eng::Component {
public:
    eng::ObjectRef CamaraEstadisticas;  // the results panel's camera
    eng::ObjectRef ObjetosResucitar, ObjetosPausa, ObjetosFin;  // groups of the panel
    bool isFinal = false;   // the level ends with the final results panel
    bool IsWorld4 = false;  // the level has no results panel

    // Found when it starts.
    eng::ObjectRef Nuko;                                 // tagged "Player"
    eng::ObjectRef ObjetoCuentaAtras;                    // "CountDownText"
    eng::Ref<eng::AudioHighPassFilter> ScriptAudioHigh;  // the first one in the scene
    eng::Ref<Estadisticas> ScriptEstadisticas;            // on "FinEscena"
    eng::Ref<EstadisticasFinal> ScriptEstadisticasFinal;  // on "FinEscena"
    // Found at each pause.
    std::vector<eng::ObjectRef> ScriptHermite, ScriptBote;  // tagged "Hermite" and "BoteTween"

    void start() override;
    void onTapped() override;

    ENG_FIELDS(PausaNuko, CamaraEstadisticas, ObjetosResucitar, ObjetosPausa, ObjetosFin, isFinal, IsWorld4)

private:
    void buscarEstadisticas();
};

// The settings of the pause filter: muffled while paused, open again on the way back.
struct FiltroPausa {
    static constexpr float kCorteMudo = 3000, kResonanciaMuda = 5, kTiempoMudo = 1;
    static constexpr float kCorteAbierto = 10, kResonanciaAbierta = 1, kTiempoAbierto = 0.5f;
};

// Eases the filter to a cut-off and a resonance in `seconds` of real time. It shares its tween
// with the death sequence's, so the latest request wins.
void tweenFiltroPausa(eng::AudioHighPassFilter& filtro, float cutoff, float resonance, float seconds);
// The player controller's and the weapon controller's touches on or off.
void activarTactil(eng::Object* nuko, bool on);

}  // namespace nuko
