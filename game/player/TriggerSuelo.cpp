/*
 * Turns contacts with ground-tagged colliders into state on Nuko's controller. TriggerSuelo
 * reports ground on entering and no ground on leaving, and stops the jet-pack flame on landing.
 * TriggerTecho cancels his vertical velocity when it meets ground. Both look up missing references
 * again at contact, so a player absent at start is still found.
 */
#include "game/player/TriggerSuelo.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "game/player/ControlNukoIphone.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void TriggerSuelo::start() { findParts(); }

void TriggerSuelo::findParts() {
    if (!Nuko)
        if (eng::Object* player = world().findWithTag(Tags::Player)) Nuko = player->get<ControlNukoIphone>();
    if (!JetPack) JetPack = findOn<eng::ParticleEmitter>(world(), ObjectNames::JetPackAnim);
}

void TriggerSuelo::onTriggerEnter(eng::Collider& other) {
    if (!other.compareTag(Tags::Suelo)) return;
    findParts();
    if (Nuko) Nuko->CambiarGround(true);
    ++ActivarSuelo;
    if (JetPack) JetPack->setEmitting(false);
    SueloActivo = true;
}

// Reports ground once while already overlapping it, where no new enter event would come. FinEscena
// requests this and is cleared here, so later stay events do nothing until it is set again.
void TriggerSuelo::onTriggerStay(eng::Collider& other) {
    if (!FinEscena || !other.compareTag(Tags::Suelo)) return;
    findParts();
    if (Nuko) Nuko->CambiarGround(true);
    SueloActivo = true;
    FinEscena = false;
}

void TriggerSuelo::onTriggerExit(eng::Collider& other) {
    if (!other.compareTag(Tags::Suelo)) return;
    findParts();
    if (Nuko) Nuko->CambiarGround(false);
    SueloActivo = false;
}

ENG_REGISTER(TriggerSuelo);

void TriggerTecho::start() {
    if (!Nuko) Nuko = world().findWithTag(Tags::Player);
}

void TriggerTecho::onTriggerEnter(eng::Collider& other) {
    if (!other.compareTag(Tags::Suelo)) return;
    if (!Nuko) Nuko = world().findWithTag(Tags::Player);
    // Only this frame's vertical speed: the climb speed is kept, so a held touch pushes again.
    if (Nuko)
        if (auto* control = Nuko->get<ControlNukoIphone>()) control->MoverDireccion.y = 0;
}

ENG_REGISTER(TriggerTecho);

}  // namespace nuko
