/*
 * Turns trigger contacts with the object tagged Player into calls on the shared hearts controller.
 * Both components look up what they need in start and act in onTriggerEnter, where the hearts call
 * is skipped if no controller was found.
 */
#include "game/bosses/PeligrosBoss.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/DibujadorCorazones.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SceneContract.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/enemies/DestelloGolpe.h"

namespace nuko {

void ManejadorLaser::start() {
    eng::World& w = world();
    Nuko = w.findWithTag(Tags::Player);
    if (eng::Object* nuko = Nuko.get()) Anim = nuko->get<eng::SpriteRenderer>();
    AnimArma = findOn<eng::SpriteRenderer>(w, ObjectNames::ArmaNukoMano);
    if (!ScriptCorazones) ScriptCorazones = findOn<DibujadorCorazones>(w, ObjectNames::DibujadorCorazones);
}

void ManejadorLaser::onTriggerEnter(eng::Collider& other) {
    if (!other.compareTag(Tags::Player)) return;
    parpadeoGolpe(Anim.get());
    parpadeoGolpe(AnimArma.get());
    playAtCamera(world(), HurtNuko);
    // The argument true asks for a loss. QuitarCorazon ignores it while a hit window or the revive
    // grace is running, but the blink and the sound above play on every contact.
    if (DibujadorCorazones* corazones = ScriptCorazones.get()) corazones->QuitarCorazon(true);
}

void CuboFinalBoss::start() {
    if (!ScriptDibujador) ScriptDibujador = findOn<DibujadorCorazones>(world(), ObjectNames::DibujadorCorazones);
}

void CuboFinalBoss::onTriggerEnter(eng::Collider& other) {
    if (!other.compareTag(Tags::Player)) return;
    // Calling Dead directly bypasses the hit window and the revive grace, which only QuitarCorazon
    // checks.
    if (DibujadorCorazones* corazones = ScriptDibujador.get()) corazones->Dead();
}

ENG_REGISTER(ManejadorLaser);
ENG_REGISTER(CuboFinalBoss);
NUKO_LOOKS_UP(ManejadorLaser, byName(ObjectNames::DibujadorCorazones), byTag(Tags::Player));
NUKO_LOOKS_UP(CuboFinalBoss, byName(ObjectNames::DibujadorCorazones));

}  // namespace nuko
