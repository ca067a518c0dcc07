/*
 * Ties the camera's x to the player and fixes its height and depth. CambiarIzquierda only raises a
 * flag; lateUpdate then slides the offset.
 */
#include "game/camera/ScrollAutomaticoNuevo.h"

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void ScrollAutomaticoNuevo::awake() {
    if (!Target) Target = world().findWithTag(Tags::Player);
}

void ScrollAutomaticoNuevo::lateUpdate() {
    if (Desacelerar) {
        tparam += 0.4f * world().deltaTime();
        // Replaces any offset set in the scene. At tparam 0.5 it is 17 - 47 * 0.5 = -6.5.
        Izquierda = eng::lerp(kIzquierdaInicial, kIzquierdaFinal, eng::clamp01(tparam));
    }
    if (!Target) Target = world().findWithTag(Tags::Player);
    if (!Target) return;
    object().setPosition({Target->position().x + Izquierda, kAltura, DistanciaJugador});
}

void ScrollAutomaticoNuevo::CambiarIzquierda() { Desacelerar = true; }

ENG_REGISTER(ScrollAutomaticoNuevo, ENG_METHOD(ScrollAutomaticoNuevo, CambiarIzquierda));

}  // namespace nuko
