/*
 * Moves a panel sideways between two x positions and, after a slide out that is no revival, hands
 * control back to the resume object.
 */
#include "game/progress/AnimarMenu.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/Resume.h"
#include "game/shared/PanelSlide.h"

namespace nuko {

void AnimarMenu::deslizar(float x, float seconds, const char* alTerminar) {
    slidePanelX(object(), x, seconds, alTerminar ? alTerminar : "");
}

void AnimarMenu::AnimarInicio() {
    deslizar(PosX, kTiempoEntrada, nullptr);
    if (IsFinal) world().setTimeScale(0);
}

// DevolverLlamada is passed by name, so the text must match the method registered below; a revival
// passes none, and nothing resumes from here.
void AnimarMenu::AnimarVuelta(bool Renacer) { deslizar(PosXVuelta, kTiempoSalida, Renacer ? nullptr : "DevolverLlamada"); }

void AnimarMenu::DevolverLlamada() {
    if (ScriptResume)
        if (Resume* resume = ScriptResume->get<Resume>()) resume->DelayResume();
}

ENG_REGISTER(AnimarMenu, ENG_METHOD(AnimarMenu, AnimarInicio), ENG_METHOD(AnimarMenu, AnimarVuelta),
             ENG_METHOD(AnimarMenu, DevolverLlamada));

}  // namespace nuko
