/*
 * Flies the mosquito left on every physics step while a repeating call switches it between level
 * and sloping legs. fixedUpdate records in CambiarRecto which leg was last flown, and
 * CambiarSentido reads that to choose the other one. Coming into view enables the component and
 * starts the repetition; leaving the view disables it.
 */
#include "game/enemies/Mosquito.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SceneNames.h"
#include "game/enemies/VidaPantalla.h"

namespace nuko {

void Mosquito::fixedUpdate() {
    const float dt = world().deltaTime();
    if (Recto) {
        object().translate(eng::Vec3{-speed, 0, 0} * dt);
        CambiarRecto = true;
    } else {
        object().translate(eng::Vec3{-speed, float(ValorY), 0} * dt);
        CambiarRecto = false;
    }
}

void Mosquito::CambiarSentido() {
    if (!CambiarRecto) {
        Recto = true;
        return;
    }
    Recto = false;
    if (randomY.empty()) {
        world().warn("Mosquito on '" + object().name() + "': randomY is empty; its diagonal legs are straight");
        ValorY = 0;
        return;
    }
    ValorY = randomY[std::size_t(world().random().range(0, int(randomY.size())))];
}

void Mosquito::onTriggerStay(eng::Collider& other) {
    if (!other.compareTag(Tags::Suelo)) return;
    // Undoes a diagonal leg chosen while still touching the ground, whichever way it pointed.
    ValorY = 0;
    Recto = true;
}

void Mosquito::onBecameVisible() {
    setEnabled(true);
    animarEnemigo(*this);
    if (!Isboos) playAtCamera(world(), ClipStart);
    // The test keeps a second appearance from adding another repetition, which would switch legs
    // twice per period.
    if (!isInvoking(&Mosquito::CambiarSentido)) invokeRepeating(&Mosquito::CambiarSentido, kPeriodo, kPeriodo);
}

void Mosquito::onBecameInvisible() {
    detenerEnemigo(*this);
    setEnabled(false);
}

ENG_REGISTER(Mosquito, ENG_METHOD(Mosquito, CambiarSentido));

}  // namespace nuko
