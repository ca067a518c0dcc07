#include "game/weapons/DisparoPistola.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "game/weapons/Disparo.h"

namespace nuko {

namespace {

// The turn that takes the up axis onto a normal facing the camera (-z).
constexpr eng::Vec3 kHaciaLaCamara{-90, 0, 0};
// How far in front of the camera the middle of the view is looked for.
constexpr float kRadioRayo = 0.01f;

}  // namespace

void DisparoPistola::update() {
    eng::World& w = world();
    if (!SplashObject || !botonDisparoPulsado(w)) return;
    auto* render = w.findSystem<eng::RenderSystem>();
    eng::Camera* cam = render ? render->mainCamera() : nullptr;
    if (!cam) return;
    const eng::Vec3 origen = cam->object().position();
    eng::Collider* golpe = nullptr;
    for (eng::Collider* c : w.system<eng::PhysicsSystem>().overlapCircle({origen.x, origen.y, 0}, kRadioRayo)) {
        if (std::abs(c->object().position().z - origen.z) > kAlcance) continue;
        golpe = c;
        break;
    }
    if (!golpe) return;
    const eng::Vec3 punto{origen.x, origen.y, golpe->object().position().z};
    w.instantiate(SplashObject, punto, UseRotation ? kHaciaLaCamara : eng::Vec3{});
}

ENG_REGISTER(DisparoPistola);

}  // namespace nuko
