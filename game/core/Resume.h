#pragma once
// The resume button of the pause panel (a child of the panel's pause group). A tap gives Nuko
// his touches back at once, lets the movers go, opens the sound filter again and slides the
// panel out; once the slide is over the panel's slider calls DelayResume, which starts the
// clock and brings the pause button and the countdown image back. In a flight stage (IsBonus)
// the tap leaves Nuko's input alone: the ship takes its controls back with the clock.
//
// Scene objects: the panel slider (ScriptMenu[0]) and whether the scene is a bonus stage;
// found when created: the object tagged "Player", "CountDownText", the first high-pass filter,
// "CamaraEstadisticas", the pause button "Pause" and the button's own parent (the pause group).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "game/progress/AnimarMenu.h"

namespace eng {
class AudioHighPassFilter;
}

namespace nuko {

class Resume : public eng::Component {
public:
    std::vector<eng::Ref<AnimarMenu>> ScriptMenu;  // [0]: the panel's slider
    bool IsBonus = false;                          // a bonus stage: no on-foot input to restore

    // Found when created.
    eng::ObjectRef Nuko;
    eng::ObjectRef ObjetoCuentaAtras;
    eng::Ref<eng::AudioHighPassFilter> ScriptAudioHigh;
    eng::ObjectRef CamaraEstadisticas;
    eng::ObjectRef CamaraBotonPausa;  // "Pause"
    eng::ObjectRef ObjetosPausa;      // this button's parent
    // Found at each resume: tagged "Rayo", "Hermite" and "BoteTween".
    std::vector<eng::ObjectRef> AudioRayo, ScriptHermite, ScriptBote;

    static constexpr double kEsperaFiltro = 0.5;  // game seconds before the filter goes off

    void awake() override;
    void onTapped() override;

    // Finishes a resume (called by the panel slider when it is out).
    void DelayResume();
    // Waits kEsperaFiltro s of game time, then switches the filter off. It runs on the filter's
    // own behaviour: this button goes off with the pause group before the clock runs again.
    eng::Routine DelayAudio();

    ENG_FIELDS(Resume, ScriptMenu, IsBonus)
};

}  // namespace nuko
