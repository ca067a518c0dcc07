/*
 * Small behaviours that show, hide, play or keep objects. The delayed ones leave the waiting to
 * mostrarDibujoTras, and the particle one only fills in its base class's visibility hooks.
 */
#include "game/effects/Apariciones.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/particles.h"
#include "game/effects/Fundidos.h"

namespace nuko {

void ActivarVisible1::alVerse() {
    if (auto* p = get<eng::ParticleEmitter>(); p && !p->isPlaying()) p->play();
}

void ActivarVisible1::alOcultarse() {
    if (auto* p = get<eng::ParticleEmitter>()) p->stop();
}

void DelayActive::start() {
    mostrarDibujo(object(), false);
    startRoutine(&DelayActive::Aparecer);
}

eng::Routine DelayActive::Aparecer() {
    co_await mostrarDibujoTras(&object(), tiempoRetardo, true);
    // The second wait begins when the first has ended: delays of 2 and 1 show the drawing at 2 s
    // and hide it at 3 s. The object itself is not destroyed.
    if (autoDestroy) co_await mostrarDibujoTras(&object(), tiempoDestroy, false);
}

void DelayRender::start() { startRoutine("Mostrar", mostrarDibujoTras(&object(), TimeDelay, true)); }

void DestroyObjectOnClick::onTapped() {
    if (ObjetoDestruir) world().destroy(ObjetoDestruir.get());
}

void DontDestroyOnLoadScript::start() { world().keepAcrossLoads(&object()); }

ENG_REGISTER(ActivarVisible);
ENG_REGISTER(ActivarVisible1);
ENG_REGISTER(DelayActive, ENG_METHOD(DelayActive, Aparecer));
ENG_REGISTER(DelayRender);
ENG_REGISTER(DestroyObjectOnClick);
ENG_REGISTER(DontDestroyOnLoadScript);

}  // namespace nuko
