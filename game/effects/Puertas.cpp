/*
 * Trigger handlers of the doors and the coin: each sorts what enters by its tag, then acts. The
 * button passes control to its door's Desactivar, which only requests a y tween and leaves the
 * motion to the tween system. The deadly door blinks the sprites found in start and passes control
 * to the hearts controller's Dead.
 */
#include "game/effects/Puertas.h"

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/DibujadorCorazones.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SceneNames.h"
#include "game/effects/Vaivenes.h"
#include "game/enemies/DestelloGolpe.h"
#include "game/weapons/DisparoEnemigo.h"

namespace nuko {

void DesactivarPuerta::Desactivar() { tweenY(object(), ValueY, true, {.time = kTiempo, .easing = "easeInOutSine"}); }

void BotonPuerta::onTriggerEnter(eng::Collider& other) {
    if (!other.compareTag(Tags::Player)) return;
    playAtCamera(world(), ClipDesactivarPuerta);
    if (ScriptPuerta) ScriptPuerta->Desactivar();
}

void ManejadorPuerta::start() {
    Anim = spriteNuko(world());
    AnimArma = spriteArmaNuko(world());
}

void ManejadorPuerta::onTriggerEnter(eng::Collider& other) {
    // Weapon tags come first and return, so a shot is heard but cannot reach the killing part
    // below.
    if (other.compareTag(Tags::ArmaNuko) || other.compareTag(Tags::Lanzallamas)) {
        playAtCamera(world(), ClipArmaRayo);
        return;
    }
    if (!other.compareTag(Tags::Player)) return;
    parpadeoGolpe(Anim ? Anim.get() : spriteNuko(world()));
    parpadeoGolpe(AnimArma ? AnimArma.get() : spriteArmaNuko(world()));
    // Looked up only while the reference is empty, then kept for later touches.
    if (!ScriptCorazones) ScriptCorazones = world().findOfType<DibujadorCorazones>();
    if (ScriptCorazones) ScriptCorazones->Dead();
}

void DestruirMoneda::onTriggerEnter(eng::Collider& other) {
    if (tomada_ || !other.compareTag(Tags::Player)) return;
    // Set before the rest, so a second entry while the object still exists cannot play the sound
    // again.
    tomada_ = true;
    if (auto* fuente = get<eng::AudioSource>()) {
        fuente->setClip(Sonido);
        fuente->stop();
    }
    playAtCamera(world(), Sonido);
    world().destroy(&object());
}

ENG_REGISTER(DesactivarPuerta, ENG_METHOD(DesactivarPuerta, Desactivar));
ENG_REGISTER(BotonPuerta);
ENG_REGISTER(ManejadorPuerta);
ENG_REGISTER(DestruirMoneda);

}  // namespace nuko
