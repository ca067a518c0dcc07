#pragma once
// The pause button of a flight stage (the image "Pause"). A tap stops the game clock, muffles
// the sound, slides the results panel in with its pause items, asks the stage's results for the
// pause view and holds the ship's controls; the resume button of the panel (Resume, IsBonus)
// gives them back once the clock runs again.
//
// Scene objects: the panel's camera, its pause, death and end groups, "CountDownText" and the
// high-pass filter (the first one in the scene when not set); found at the tap: the stage's
// results on "FinEscena" and the ship (the object tagged "Player", through its controller).

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace eng {
class AudioHighPassFilter;
}

namespace nuko {

class EstadisticaBonus;

class PausaBonus : public eng::Component {
public:
    eng::ObjectRef CamaraEstadisticas;
    eng::ObjectRef ObjetosPausa, ObjetosMorir, ObjetosFinal;
    eng::ObjectRef ObjetoCuentaAtras;                    // "CountDownText" when not set
    eng::Ref<eng::AudioHighPassFilter> ScriptAudioHigh;  // the first one in the scene when not set

    // Found at the tap, on "FinEscena".
    eng::Ref<EstadisticaBonus> ScriptEstadisticas;

    void start() override;
    void onTapped() override;

    ENG_FIELDS(PausaBonus, CamaraEstadisticas, ObjetosPausa, ObjetosMorir, ObjetosFinal, ObjetoCuentaAtras,
               ScriptAudioHigh)
};

}  // namespace nuko
