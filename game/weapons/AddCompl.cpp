/*
 * Adds a side gun to Nuko's weapon controller on touch, with a sound and a burst at the pickup's
 * position, then destroys the pickup.
 */
#include "game/weapons/AddCompl.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/pickups/PoolStardust.h"
#include "game/weapons/DisparoSelectivoIphone.h"

namespace nuko {

void AddCompl::awake() { ScriptPool = findOn<PoolStardust>(world(), ObjectNames::PoolMuerteStardust); }

void AddCompl::onTriggerEnter(eng::Collider& other) {
    // cogido_ makes one pickup count once, even if another contact arrives before the object is
    // gone.
    if (cogido_ || !other.compareTag(Tags::Player)) return;
    cogido_ = true;
    eng::World& w = world();
    ScriptDisparos = other.object().get<DisparoSelectivoIphone>();
    playAtCamera(w, SonidoItem);
    if (PoolStardust* burst = ScriptPool.get()) burst->CrearExplosion(object().position());
    if (DisparoSelectivoIphone* armas = ScriptDisparos.get()) {
        // The first pickup paints the sprite and sets ArmaCompl2, the second sets ArmaCompl3, and
        // a third sets ArmaCompl3 again with no change.
        if (armas->ArmaCompl2) {
            armas->ArmaCompl3 = true;
        } else {
            armas->PintarSpriteCompl();
            armas->ArmaCompl2 = true;
        }
    }
    w.destroy(&object());
}

ENG_REGISTER(AddCompl);

}  // namespace nuko
