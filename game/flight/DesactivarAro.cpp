/*
 * Reacts to a trigger entry by an object tagged as the player and deactivates the referenced
 * group; without a group it does nothing.
 */
#include "game/flight/DesactivarAro.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void DesactivarAro::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag(Tags::Player)) return;
    if (eng::Object* group = GrupoStardust.get()) group->setActive(false);
}

ENG_REGISTER(DesactivarAro);

}  // namespace nuko
