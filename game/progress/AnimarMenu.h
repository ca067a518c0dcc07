#pragma once
// The slide of the results, pause and death panels: in to `PosX` in 0.3 s, out to `PosXVuelta`
// in 0.2 s, both ease-out-quad on real time, so they move while the game clock is stopped.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "game/shared/PanelSlide.h"

namespace nuko {

class AnimarMenu : public eng::Component {
public:
    float PosX = -8;
    float PosXVuelta = 0;
    eng::ObjectRef ScriptResume;  // the resume object: DelayResume when the panel has gone
    bool IsFinal = false;         // the game clock stops once the panel is called in

    static constexpr float kTiempoEntrada = kPanelSlideIn;
    static constexpr float kTiempoSalida = kPanelSlideOut;

    void AnimarInicio();
    // Out; unless reviving, the game resumes once the panel is out.
    void AnimarVuelta(bool Renacer);
    void DevolverLlamada();

    ENG_FIELDS(AnimarMenu, PosX, PosXVuelta, ScriptResume, IsFinal)

private:
    void deslizar(float x, float seconds, const char* alTerminar);
};

}  // namespace nuko
