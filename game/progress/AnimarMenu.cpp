#include "game/progress/AnimarMenu.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/core/Resume.h"

namespace nuko {

void AnimarMenu::deslizar(float x, float seconds, const char* alTerminar) {
    eng::Vec3 p = object().localPosition();
    p.x = x;
    eng::moveTo(object(), p,
                {.time = seconds, .easing = "easeOutQuad", .realTime = true, .local = true,
                 .onCompleteMethod = alTerminar ? alTerminar : ""});
}

void AnimarMenu::AnimarInicio() {
    deslizar(PosX, kTiempoEntrada, nullptr);
    if (IsFinal) world().setTimeScale(0);
}

void AnimarMenu::AnimarVuelta(bool Renacer) { deslizar(PosXVuelta, kTiempoSalida, Renacer ? nullptr : "DevolverLlamada"); }

void AnimarMenu::DevolverLlamada() {
    if (ScriptResume)
        if (Resume* resume = ScriptResume->get<Resume>()) resume->DelayResume();
}

ENG_REGISTER(AnimarMenu, ENG_METHOD(AnimarMenu, AnimarInicio), ENG_METHOD(AnimarMenu, AnimarVuelta),
             ENG_METHOD(AnimarMenu, DevolverLlamada));

}  // namespace nuko
