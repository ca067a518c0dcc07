/*
 * Runs the credits as two routines and a tween started together: Entrar lifts the darkness, the
 * tween raises the text, and Rodar waits, darkens again and loads the scene. The destination is
 * settled first, from the save data. Cover and music both go through oscuridad, which keeps them
 * in step.
 */
#include "game/effects/TranslateArriba.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/shared/SaveData.h"
#include "game/effects/Fundidos.h"

namespace nuko {

void TranslateArriba::start() {
    SaveData save(world());
    if (save.get(SaveKeys::Creditos) == 1) {
        EscenaACargar = kMenu;
    } else {
        // Stored at the start of the roll, not its end, so credits cut short still count as seen.
        save.set(SaveKeys::Creditos, 1);
    }
    // Dark and silent at once, before Entrar's ramp takes over.
    oscuridad(1);
    startRoutine(&TranslateArriba::Entrar);
    eng::Ref<TranslateArriba> yo = this;
    // Over the default 35 s this is about 26 pixels a second, and the text rests for a second
    // before the closing fade.
    eng::tweenFloat(object(), "creditos", altura(), altura() + kSubida,
                    [yo](float y) {
                        if (yo) yo->ponerAltura(y);
                    },
                    {.time = timeOfTravel, .easing = "linear"});
    startRoutine(&TranslateArriba::Rodar);
}

void TranslateArriba::oscuridad(float a) {
    if (FundidoNegro) FundidoNegro->setAlpha(a);
    if (AudioJuego) AudioJuego->setVolume(1 - a);
}

float TranslateArriba::altura() const {
    if (auto* e = get<eng::UiElement>()) return e->anchoredPosition.y;
    return object().localPosition().y;
}

void TranslateArriba::ponerAltura(float y) {
    if (auto* e = get<eng::UiElement>()) {
        e->anchoredPosition.y = y;
        return;
    }
    eng::Vec3 p = object().localPosition();
    p.y = y;
    object().setLocalPosition(p);
}

eng::Routine TranslateArriba::Entrar() {
    co_await rampa(world(), 1, 0, kFundido, [this](float a) { oscuridad(a); });
}

eng::Routine TranslateArriba::Rodar() {
    co_await eng::Seconds(kFinal);
    // Leaves a single ramp in charge of cover and volume.
    stopRoutine(&TranslateArriba::Entrar);
    co_await rampa(world(), 0, 1, kFundido, [this](float a) { oscuridad(a); });
    if (!world().loadScene(EscenaACargar))
        world().warn("the credits end in build index " + std::to_string(EscenaACargar) + ", which is not in the build list");
}

ENG_REGISTER(TranslateArriba, ENG_METHOD(TranslateArriba, Rodar), ENG_METHOD(TranslateArriba, Entrar));

}  // namespace nuko
