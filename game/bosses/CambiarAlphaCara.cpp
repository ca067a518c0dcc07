/*
 * Fades a face part in after a delay. ActivarCejas starts a routine that waits for the time the
 * subclass gives, then raises Enabled and Started; update does the fading and clears both at the
 * end. Brows take their sprite when the fade begins, eyes when created.
 */
#include "game/bosses/CambiarAlphaCara.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace nuko {

void CambiarAlphaCara::ActivarCejas() { startRoutine(&CambiarAlphaCara::RutinaCejas); }

eng::Routine CambiarAlphaCara::RutinaCejas() {
    co_await eng::Seconds(espera());
    tparam = 0;
    Enabled = true;
    Started = true;
    alEmpezar();
}

void CambiarAlphaCara::update() {
    const float dt = world().deltaTime();
    if (Enabled) {
        tparam += dt * kRitmo;
        // Alpha is tparam itself: 0.25 after half a second, and clamped because the last step can
        // pass 1.
        if (eng::SpriteRenderer* s = Sprite.get()) s->color = {1, 1, 1, eng::clamp01(tparam)};
        if (tparam >= 1) {
            tparam = 0;
            Enabled = false;
            Started = false;
        }
    }
    // Started drops with the fade, so the drift ends too: with Arriba at 1, about 0.2 units in
    // all.
    if (Started && !IsOjos) {
        eng::Object& o = object();
        o.setPosition(o.position() + o.up() * (Arriba * kDeriva * dt));
    }
}

void CambiarAlphaCejas::awake() {
    if (IsOjos4) ActivarCejas();
}

double CambiarAlphaCejas::espera() const { return IsOjos || IsOjos4 ? TiempoEspera : 1.0; }

void CambiarAlphaCejas::alEmpezar() { Sprite = get<eng::SpriteRenderer>(); }

void CambiarAlphaOjos::awake() { Sprite = get<eng::SpriteRenderer>(); }

double CambiarAlphaOjos::espera() const { return IsOjos ? 2.0 : 1.0; }

ENG_REGISTER(CambiarAlphaCejas, ENG_METHOD(CambiarAlphaCejas, ActivarCejas), ENG_METHOD(CambiarAlphaCejas, RutinaCejas));
ENG_REGISTER(CambiarAlphaOjos, ENG_METHOD(CambiarAlphaOjos, ActivarCejas), ENG_METHOD(CambiarAlphaOjos, RutinaCejas));

}  // namespace nuko
