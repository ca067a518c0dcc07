/*
 * Zeroes the climb speed of the player's controller on entry; a jet pack still held builds up
 * again from 0 on its next update.
 */
#include "game/player/CambiarVelocidadSalto.h"

#include "engine/core/object.h"
#include "game/shared/SceneNames.h"
#include "game/player/ControlNukoIphone.h"

namespace nuko {

void CambiarVelocidadSalto::onTriggerEnter(eng::Collider& other) {
    if (!other.compareTag(Tags::Player)) return;
    if (auto* nuko = other.object().get<ControlNukoIphone>()) nuko->VelocidadSalto = 0;
}

ENG_REGISTER(CambiarVelocidadSalto);

}  // namespace nuko
