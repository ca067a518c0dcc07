#include "game/player/PuntoSeguro.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "game/shared/SceneNames.h"
#include "game/player/ControlNukoIphone.h"

namespace nuko {

namespace {
constexpr float kMedio = 1.1f;  // his middle, above his feet
constexpr float kPaso = 1.5f;   // the search up and down from where he died, step and steps
constexpr int kPasos = 8;
}  // namespace

// The ring's room is made before the level runs, not at his first step on the ground.
void PuntoSeguro::start() { spots_.reserve(std::size_t(Recuerdos > 0 ? Recuerdos : 1)); }

void PuntoSeguro::update() {
    const ControlNukoIphone* control = get<ControlNukoIphone>();
    if (!control || !control->enabled() || !control->Started || !control->grounded) return;
    eng::World& w = world();
    if (w.time() < siguiente_) return;
    siguiente_ = w.time() + Intervalo;
    const std::size_t cap = std::size_t(Recuerdos > 0 ? Recuerdos : 1);
    if (spots_.capacity() < cap) spots_.reserve(cap);
    if (spots_.size() < cap) {
        spots_.push_back(object().position());
        return;
    }
    spots_[next_] = object().position();
    next_ = (next_ + 1) % spots_.size();
}

bool PuntoSeguro::Despejado(eng::Vec3 pies) const {
    auto& physics = world().system<eng::PhysicsSystem>();
    const eng::Vec3 medio = pies + eng::Vec3{0, kMedio, 0};
    eng::QueryFilter peligro;
    peligro.ignore = &object();
    peligro.accept = [](const eng::Collider& c) {
        const eng::Object& o = c.object();
        return o.compareTag(Tags::Pincho) || o.compareTag(Tags::ArmaEnemigo) || o.compareTag(Tags::Enemigo) ||
               o.compareTag(Tags::Meteorito) || o.compareTag(Tags::MeteoritoDiamante);
    };
    if (!physics.overlapCircle(medio, RadioPeligro, peligro).empty()) return false;
    // Nor inside the ground.
    eng::QueryFilter suelo;
    suelo.hitTriggers = false;
    suelo.accept = [](const eng::Collider& c) { return c.object().compareTag(Tags::Suelo); };
    return physics.overlapCircle(medio, kMedio, suelo).empty();
}

eng::Vec3 PuntoSeguro::Elegir(eng::Vec3 muerte) const {
    if (Despejado(muerte)) return muerte;
    // Newest first: the ring's newest spot sits just before next_.
    const std::size_t n = spots_.size();
    for (std::size_t k = 1; k <= n; ++k) {
        const eng::Vec3& p = spots_[(next_ + n - k) % n];
        if (Despejado(p)) return p;
    }
    // He has not stood anywhere clear lately (a long flight): below where he died, then above.
    for (int k = 1; k <= kPasos; ++k)
        for (float signo : {-1.f, 1.f}) {
            const eng::Vec3 p = muerte + eng::Vec3{0, signo * kPaso * float(k), 0};
            if (Despejado(p)) return p;
        }
    return muerte;
}

ENG_REGISTER(PuntoSeguro);

}  // namespace nuko
