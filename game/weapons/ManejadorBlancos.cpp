/*
 * Sorts what enters the trigger by tag: a shot goes through golpe, which may score and break the
 * target, while the player goes straight to romper, without a score, and loses a heart.
 */
#include "game/weapons/ManejadorBlancos.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/DibujadorCorazones.h"
#include "game/core/ManejadorNiveles.h"
#include "game/shared/SceneNames.h"
#include "game/weapons/ArmasEstado.h"

namespace nuko {

namespace {

// Uses the object the scene gave, else the one found by name. The result is null when there is no
// object or it has no T, so callers must check it.
template <class T>
T* enObjeto(eng::World& w, const eng::ObjectRef& ref, std::string_view porNombre) {
    eng::Object* o = ref.get();
    if (!o) o = w.find(porNombre);
    return o ? o->get<T>() : nullptr;
}

}  // namespace

void ManejadorBlancos::start() {
    if (eng::Object* t = Arma.get())
        if (auto* arma = t->get<ArmasEstado>()) Danyo = arma->Damage;
}

void ManejadorBlancos::onTriggerEnter(eng::Collider& other) {
    if (roto_) return;
    eng::World& w = world();
    if (other.compareTag(Tags::Armas)) {
        golpe();
        w.destroy(&other.object());
    } else if (other.compareTag(Tags::Player)) {
        romper();
        if (auto* corazones = enObjeto<DibujadorCorazones>(w, ScriptCorazones, ObjectNames::DibujadorCorazones))
            corazones->QuitarCorazon(true);
    }
}

void ManejadorBlancos::golpe() {
    auto* niveles = enObjeto<ManejadorNiveles>(world(), ManejadorNivelesArmas, ObjectNames::ManejadorNiveles);
    if (Salud > 0) return;
    if (niveles) niveles->SubirPuntuacion(Score);
    romper();
}

// roto_ is set first, so contacts that still arrive before the object is gone neither score nor
// cost another heart.
void ManejadorBlancos::romper() {
    roto_ = true;
    eng::World& w = world();
    if (Explosion) w.instantiate(Explosion, object().position());
    w.destroy(&object());
}

ENG_REGISTER(ManejadorBlancos);

}  // namespace nuko
