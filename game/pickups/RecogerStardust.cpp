/*
 * Finds the level manager and burst pool on creation, plays its clip when seen, and on Nuko's
 * touch reports to both. Either may be absent: each call is guarded, so the rest of the pickup
 * still works.
 */
#include "game/pickups/RecogerStardust.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/animated_sprite.h"
#include "game/pickups/PoolStardust.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void RecogerStardust::awake() {
    if (!Niveles) Niveles = findOn<ManejadorNiveles>(world(), ObjectNames::ManejadorNiveles);
    if (!ScriptPool) ScriptPool = findOn<PoolStardust>(world(), ObjectNames::PoolMuerteStardust);
}

void RecogerStardust::onBecameVisible() {
    setEnabled(true);
    if (auto* sprite = get<eng::AnimatedSprite>()) {
        std::string clip = sprite->defaultClip;
        // Without a default clip the first in the list plays; with no clips at all, nothing does.
        if (clip.empty() && !sprite->clips.empty()) clip = sprite->clips.front().name;
        if (!clip.empty()) sprite->play(clip);
    }
}

void RecogerStardust::onBecameInvisible() { world().destroy(&object()); }

void RecogerStardust::onTriggerEnter(eng::Collider& other) {
    if (!other.compareTag(Tags::Player)) return;
    if (Niveles) Niveles->SubirStardust();
    playAtCamera(world(), collectsound);
    // The burst is a copy from the pool, so it does not depend on this object staying alive.
    if (ScriptPool) ScriptPool->CrearExplosion(object().position());
    if (Niveles) Niveles->SubirPuntuacion(Score);
    if (auto* imagen = get<eng::Renderer>()) imagen->setEnabled(false);
}

void RecogerStardust::TerminarStardust() { world().destroy(&object()); }

ENG_REGISTER(RecogerStardust, ENG_METHOD(RecogerStardust, TerminarStardust));

}  // namespace nuko
