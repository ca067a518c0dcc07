/*
 * Freezes the game while the new weapon's picture moves, then lets it go on. start() does the
 * freezing and sets a deadline in real time; update() waits for that deadline, restores the clock,
 * the pause button and the touches, and deactivates the object.
 */
#include "game/weapons/ActivarIntroArma.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/shared/PanelHelpers.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/player/ControlNukoIphone.h"

namespace nuko {

void ActivarIntroArma::start() {
    eng::World& w = world();
    FuegoJetpack = findOn<eng::ParticleEmitter>(w, ObjectNames::JetPackAnim);
    if (eng::Object* nuko = w.findWithTag(Tags::Player)) ScriptControl = nuko->get<ControlNukoIphone>();
    if (ControlNukoIphone* c = ScriptControl.get()) c->ActivarTactil = false;
    if (eng::ParticleEmitter* f = FuegoJetpack.get()) f->setEmitting(false);

    w.setTimeScale(0);
    TiempoAnimacion = w.unscaledTime() + kDuracion;
    pausa(false);
    Activo = true;
    tween();
}

void ActivarIntroArma::update() {
    eng::World& w = world();
    // The deadline is set only in start(), which runs once. When the object is activated again the
    // deadline has already passed, so this test fails at once and the closing steps run.
    if (w.unscaledTime() < TiempoAnimacion) {
        if (Activo) {
            tween();  // the same request: the running tween goes on
            Activo = false;
        }
        return;
    }
    w.setTimeScale(1);
    pausa(true);
    object().setActive(false);
    if (ControlNukoIphone* c = ScriptControl.get()) c->ActivarTactil = true;
}

void ActivarIntroArma::tween() {
    if (eng::Object* destino = PosicionFinal.get())
        eng::moveTo(object(), destino->position(),
                    {.time = kTiempoTween, .easing = "easeOutQuart", .loop = "pingPong", .realTime = true});
}

void ActivarIntroArma::pausa(bool visible) {
    // A renderer given in the scene is switched directly; without one the shared helper finds the
    // pause image.
    if (eng::Renderer* b = BotonPausa.get()) b->setEnabled(visible);
    else setPauseImageEnabled(world(), visible);
}

ENG_REGISTER(ActivarIntroArma);

}  // namespace nuko
