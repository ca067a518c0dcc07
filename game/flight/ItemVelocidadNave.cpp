/*
 * A trigger entry only arms the pickup; update then brings the ship's speed and the star field's
 * towards their final values frame by frame. The object hides its renderers instead of being
 * destroyed, because its own update must go on running the ramp.
 */
#include "game/flight/ItemVelocidadNave.h"

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/flight/ControlNave.h"
#include "game/shared/SceneContract.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void ItemVelocidadNave::start() {
    if (!ScriptNave)
        if (eng::Object* ship = world().findWithTag(Tags::Player)) ScriptNave = ship->get<ControlNave>();
    if (eng::ParticleEmitter* stars = EstrellasUniverso.get()) SpeedParticles = stars->speedMin;
}

void ItemVelocidadNave::onTriggerEnter(eng::Collider& other) {
    // ItemVelocidad is not cleared in this class, so a second pass does not restart the ramp.
    if (!other.object().compareTag(Tags::Player) || ItemVelocidad) return;
    for (auto* r : object().getAll<eng::Renderer>()) r->setEnabled(false);
    if (eng::ParticleEmitter* stars = EstrellasUniverso.get()) {
        stars->clear();
        stars->play();
        SpeedParticles = stars->speedMin;
        Particulas = true;
    }
    ItemVelocidad = true;
    tparam = 0;
}

void ItemVelocidadNave::update() {
    if (!ItemVelocidad) return;
    tparam = eng::clamp01(tparam + kRitmo * world().deltaTime());
    // Each step starts from the present speed, so the rise is no straight line: at tparam 0.5, a
    // ship at 40 bound for 60 goes to 50 in one frame.
    if (ControlNave* ship = ScriptNave.get()) ship->tomarVelocidad(eng::lerp(ship->Velocidad, float(VelocidadFinal), tparam));
    if (eng::ParticleEmitter* stars = EstrellasUniverso.get(); stars && Particulas) {
        SpeedParticles = eng::lerp(SpeedParticles, SpeedFinalParticles, tparam);
        // The field keeps its spread of speeds while it speeds up.
        const float spread = stars->speedMax - stars->speedMin;
        // The spread is taken before this write; a field of 2 to 5 brought up to 4 becomes 4 to 7.
        stars->speedMin = SpeedParticles;
        stars->speedMax = SpeedParticles + spread;
    }
}

ENG_REGISTER(ItemVelocidadNave);
NUKO_LOOKS_UP(ItemVelocidadNave, byTag(Tags::Player));

}  // namespace nuko
