/*
 * Drifts a pickup to the right on a sine wave and pays out when an object tagged Player touches
 * it. The component starts disabled; becoming visible enables it and fetches the body that each
 * physics step drives, and leaving the screen destroys the object. A touch ends in the same
 * destruction, after effects, points and the saved flag.
 */
#include "game/enemies/Corona.h"

#include <cmath>
#include <numbers>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "game/shared/GameAudio.h"
#include "game/shared/LevelSlots.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void Corona::awake() {
    setEnabled(false);
    timingOffset = world().random().value() * std::numbers::pi_v<float> / 2;
    if (!Niveles) Niveles = findOn<ManejadorNiveles>(world(), ObjectNames::ManejadorNiveles);
    // Only the sentinel is replaced, so a slot set beforehand stays; a scene without a row leaves
    // it at -1.
    if (NivelGuardarDatos == kNivelDeLaEscena)
        if (auto fila = filaNivel(world().sceneName())) NivelGuardarDatos = fila->slot;
}

void Corona::onBecameVisible() {
    setEnabled(true);
    cuerpo_ = get<eng::RigidBody>();
}

void Corona::onBecameInvisible() { world().destroy(&object()); }

void Corona::fixedUpdate() {
    // The angle runs at twice the clock, so a wave lasts about 3.14 s. It shapes speed, not
    // position: height 12 gives -12 to 12 units per second, a path 12 units from bottom to top.
    const float s = std::sin((float(world().time()) + timingOffset) * 2);
    push = s * height;
    if (eng::RigidBody* cuerpo = cuerpo_.get()) cuerpo->velocity = {kVelocidadX, s * height, 0};
}

void Corona::onTriggerEnter(eng::Collider& other) {
    if (!other.compareTag(Tags::Player) || object().isDestroyed()) return;  // caught once
    eng::World& w = world();
    const eng::Vec3 aqui = object().position();
    if (Particulas)
        if (eng::Object* brillo = w.instantiate(Particulas, aqui)) {
            if (auto* emisor = brillo->getInChildren<eng::ParticleEmitter>()) emisor->play();
            w.destroy(brillo, kVidaParticulas);
        }
    // Looks again in case awake found no manager.
    if (!Niveles) Niveles = findOn<ManejadorNiveles>(w, ObjectNames::ManejadorNiveles);
    if (ManejadorNiveles* niveles = Niveles.get()) niveles->SubirPuntuacion(kPuntos);
    playAtCamera(w, ClipCorona);
    // The whole array is read and written back with this level's flag set; SaveData reports a
    // slot outside it and writes nothing then.
    SaveData(w).setElement(SaveKeys::DatosCorona, NivelGuardarDatos, true);
    if (ExplosionBurbuja)
        if (eng::Object* burbuja = w.instantiate(ExplosionBurbuja, aqui, mainCameraEuler(w))) w.destroy(burbuja, kVidaBurbuja);
    w.destroy(&object());
}

ENG_REGISTER(Corona);

}  // namespace nuko
