/*
 * Fades a boss part in on request and can cut it back to clear. ActivarDiamante only raises
 * Enabled; update advances tparam and paints through colorear until it reaches 1.
 */
#include "game/bosses/CambiarAlphaDiamante.h"

#include "engine/core/world.h"

namespace nuko {

void CambiarAlphaDiamante::awake() {
    // Only the renderer in use is fetched, and colorear branches on the same flag, so CabezaLaser
    // has to be set before this runs.
    if (CabezaLaser) SpriteSync = get<eng::BoneRig>();
    else Sprite = get<eng::SpriteRenderer>();
}

void CambiarAlphaDiamante::colorear(float alpha) {
    const eng::Color c{1, 1, 1, alpha};
    if (CabezaLaser) {
        if (eng::BoneRig* r = SpriteSync.get()) r->color = c;
    } else if (eng::SpriteRenderer* s = Sprite.get()) {
        s->color = c;
    }
}

void CambiarAlphaDiamante::update() {
    if (!Enabled) return;
    tparam += world().deltaTime() * (CabezaLaser ? kRitmoLaser : kRitmo);
    Alpha = eng::clamp01(tparam);
    colorear(Alpha);
    if (tparam >= 1) {
        // Alpha stays at 1; only the progress is reset, ready for another activation.
        tparam = 0;
        Enabled = false;
    }
}

void CambiarAlphaDiamante::ActivarDiamante() { Enabled = true; }

void CambiarAlphaDiamante::CancelarDiamante() {
    colorear(0);
    Enabled = false;
    tparam = 0;
}

ENG_REGISTER(CambiarAlphaDiamante, ENG_METHOD(CambiarAlphaDiamante, ActivarDiamante),
             ENG_METHOD(CambiarAlphaDiamante, CancelarDiamante));

}  // namespace nuko
