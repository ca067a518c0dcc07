/*
 * Carries a pooled shot from launch to return. lanzar stores the pool and sets the end of life;
 * lateUpdate then sends the shot back, either when that time is reached or, after a contact, once
 * fixedUpdate has counted a physics step. Going back clears the clock and the contact state, so a
 * reused shot starts afresh.
 */
#include "game/weapons/ProyectilNuko.h"

#include <array>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/shared/SceneNames.h"

namespace nuko {

namespace {

constexpr std::array<std::string_view, 8> kPasanDeLargo{Tags::Player,      Tags::ArmaNuko,    Tags::Lanzallamas,
                                                        Tags::BalaPelota,  Tags::Armas,       Tags::ArmaEnemigo,
                                                        Tags::Stardust,    Tags::Item};

}  // namespace

bool detieneDisparoNuko(const eng::Collider& other) {
    const eng::Object& o = other.object();
    // An untagged solid, such as a plain wall, is not let through here and goes on to the tests
    // below.
    if (other.isTrigger && o.tag().empty()) return false;
    for (std::string_view t : kPasanDeLargo)
        if (o.compareTag(t)) return false;
    // Starts at the parent because the loop above has tested the object's own tag.
    for (const eng::Object* p = o.parent(); p; p = p->parent())
        if (p->compareTag(Tags::Player)) return false;
    return true;
}

void ProyectilNuko::awake() { MyRigidbody = get<eng::RigidBody>(); }

void ProyectilNuko::reiniciar() {
    vence_ = -1;
    golpeado_ = false;
    pasosTrasGolpe_ = 0;
}

void ProyectilNuko::lanzar(std::shared_ptr<BreedPool> pmp, double vida) {
    pool = std::move(pmp);
    reiniciar();
    vence_ = world().time() + vida;
    frameLanzado_ = world().frameCount();
}

void ProyectilNuko::fijarVelocidad(eng::Vec3 v) {
    if (eng::RigidBody* rb = MyRigidbody.get()) rb->velocity = v;
}

void ProyectilNuko::OnUnspawn() { reiniciar(); }

void ProyectilNuko::volverTrasContacto() {
    // A second contact must not reset the step count, or the return would be put off again.
    if (golpeado_) return;
    golpeado_ = true;
    pasosTrasGolpe_ = 0;
    fijarVelocidad({});
}

void ProyectilNuko::volverAlPool() {
    reiniciar();
    if (pool) pool->Unspawn(&object());
    else world().destroy(&object());
}

void ProyectilNuko::fixedUpdate() {
    if (golpeado_) ++pasosTrasGolpe_;
}

void ProyectilNuko::lateUpdate() {
    if (golpeado_) {
        if (pasosTrasGolpe_ > 0) volverAlPool();
        return;
    }
    const eng::World& w = world();
    // The frame test keeps even a shot with a vida of 0 through its spawn frame; 1e-9 absorbs
    // rounding in the summed time.
    if (vence_ >= 0 && w.frameCount() > frameLanzado_ && w.time() >= vence_ - 1e-9) volverAlPool();
}

}  // namespace nuko
