/*
 * Shows the award of a star numbered 1 to 3. A copy of a model star pops up above the ship,
 * travels with it and is destroyed after a set time, while the matching icon grows. The flying
 * star appears at each award, the icon's growth happens once.
 */
#include "game/flight/ScriptControlEstrellas.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void ScriptControlEstrellas::start() {
    if (!Nuko) Nuko = world().findWithTag(Tags::Player);
}

void ScriptControlEstrellas::ControlarEstrellas(int EstrellaRecibida) {
    if (EstrellaRecibida < 1 || EstrellaRecibida > 3) return;
    eng::World& w = world();
    if (!Nuko) Nuko = w.findWithTag(Tags::Player);
    eng::Object* ship = Nuko.get();
    // Without a flying star of its own, the first icon serves as the model; with neither, only the
    // icon step runs.
    eng::Object* model = EstrellaVoladora ? EstrellaVoladora.get() : Estrella.empty() ? nullptr : Estrella[0].get();
    if (ship && model) {
        const eng::Vec3 at{ship->position().x, ship->position().y + kAltura, 0};
        eng::Object* star = w.clone(*model, at, mainCameraEuler(w), ship);
        star->setPosition(at);  // where the ship is now, then carried along with it
        star->setActive(true);
        eng::scaleTo(*star, {2, 2, 1}, {.time = 0.5f, .easing = "easeoutback"});
        w.destroy(star, kVidaEstrella);
    }
    const std::size_t k = std::size_t(EstrellaRecibida - 1);
    if (ganada_.size() < Estrella.size()) ganada_.resize(Estrella.size());
    // The assignment inside the condition marks the star as won while testing it, so repeated
    // awards do not enlarge the icon further. Star 3 uses index 2 and is skipped if the list is
    // shorter.
    if (k < Estrella.size() && !ganada_[k] && (ganada_[k] = true))
        if (eng::Object* icon = Estrella[k].get())
            eng::scaleAdd(*icon, {kCrecerIcono, kCrecerIcono, 0}, {.time = 0.8f, .easing = "easeoutback"});
}

ENG_REGISTER(ScriptControlEstrellas, ENG_METHOD(ScriptControlEstrellas, ControlarEstrellas));

}  // namespace nuko
