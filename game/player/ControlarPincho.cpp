#include "game/player/ControlarPincho.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_system.h"
#include "game/core/DibujadorCorazones.h"
#include "game/shared/Ajustes.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void ControlarPincho::start() { findParts(); }

void ControlarPincho::findParts() {
    // Parts the scene data leaves unset are the level's usual ones, so the spike works as a
    // template placed anywhere.
    eng::World& w = world();
    if (!Nukot) Nukot = w.findWithTag(Tags::Player);
    if (!Corazones) Corazones = w.find(ObjectNames::DibujadorCorazones);
    if (!Cam1) Cam1 = w.find(ObjectNames::CamaraNuko);
    if (!Pistola)
        if (eng::Object* arma = w.find(ObjectNames::ArmaNukoMano)) Pistola = arma->get<eng::SpriteRenderer>();
    if (!ScriptCorazones && Corazones) ScriptCorazones = Corazones->get<DibujadorCorazones>();
    if (!controller && Nukot) controller = Nukot->get<eng::CharacterController>();
}

void ControlarPincho::onTriggerEnter(eng::Collider& other) {
    if (!other.compareTag(Tags::Player)) return;
    findParts();
    if (Pistola) Pistola->setEnabled(false);
    startTime = float(world().time());
    Trigger = true;
    if (DibujadorCorazones* hearts = ScriptCorazones.get()) hearts->QuitarCorazon(true);
}

void ControlarPincho::update() {
    if (!Trigger) return;
    if (!(world().time() < double(startTime) + duration)) {
        Trigger = false;
        return;
    }
    if (eng::CharacterController* cc = controller.get()) cc->move(eng::Vec3{-kEmpuje, 0, 0} * world().deltaTime());
    // Asked for every frame; a request like the running shake is ignored, so one shake plays.
    if (eng::Object* cam = Cam1.get())
        eng::rotateBy(*cam, {kSacudida * Ajustes::escalaSacudida(world()), 0, 0},
                      {.time = kTiempoSacudida, .easing = "punch"});
}

ENG_REGISTER(ControlarPincho);

}  // namespace nuko
