/*
 * Closes a level in two separate stages. When the player enters the trigger, the automatic
 * scrolling stops and, if an unhit gift meteor is present, the player is held still in the bubble.
 * QuitarControles later turns both touch controls off and sets the walking speed for the end.
 */
#include "game/core/PrepararFinal.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/camera/ScrollAutomaticoNuevo.h"
#include "game/pickups/MeteoritoRegalo.h"
#include "game/player/ControlNukoIphone.h"
#include "game/player/TriggerSuelo.h"
#include "game/shared/SceneNames.h"
#include "game/weapons/DisparoSelectivoIphone.h"

namespace nuko {

void PrepararFinal::onTriggerEnter(eng::Collider& other) {
    if (other.object().tag() != Tags::Player) return;
    eng::World& w = world();
    if (IsDiamante)
        if (eng::Object* gusano = w.find(ObjectNames::GusanoFinal)) w.destroy(gusano);
    // A gift shot before Nuko got here has already taken the controls: nothing to wait for.
    eng::Object* meteorito = MeteoritoFinal.get();
    // Only the local pointer is cleared; MeteoritoFinal stays set. The hold below is then skipped,
    // so a speed already set by QuitarControles is not put back to 0.
    if (meteorito)
        if (auto* regalo = meteorito->get<MeteoritoRegalo>(); regalo && regalo->Golpe) meteorito = nullptr;
    if (meteorito) {
        if (auto* c = meteorito->get<eng::Collider>()) c->isTrigger = true;
        if (auto* nuko = other.object().get<ControlNukoIphone>()) {
            nuko->Velocidad = 0;
            nuko->MoverDireccion = {};
            nuko->ActivarBurbuja(true);
        }
        if (!ScriptSuelo) ScriptSuelo = other.object().getInChildren<TriggerSuelo>(true);
        if (auto* suelo = ScriptSuelo.get()) suelo->FinEscena = true;
    }
    // Applies on every entry by the player, with or without a meteor.
    for (auto* follower : w.findAllOfType<ScrollAutomaticoNuevo>()) follower->setEnabled(false);
}

void Final::start() { Nuko = world().findWithTag(Tags::Player); }

void Final::QuitarControles() {
    eng::Object* nuko = Nuko.get();
    if (!nuko) return;
    if (auto* control = nuko->get<ControlNukoIphone>()) {
        control->ActivarTactil = false;
        // Replaces the 0 the trigger may have left, so Nuko moves again.
        control->Velocidad = kVelocidadFinal;
        control->MoverDireccion = {};
    }
    if (auto* disparo = nuko->get<DisparoSelectivoIphone>()) disparo->ActivarTactil = false;
}

ENG_REGISTER(PrepararFinal);
ENG_REGISTER(Final, ENG_METHOD(Final, QuitarControles));

}  // namespace nuko
