/*
 * Flies and ends each shot according to its Tipo. OnSpawn() launches a pooled shot and gives it
 * its velocity, while contact and leaving the screen either return it to its pool or destroy it.
 * Three-way shots and the ball are the destroyed kinds, so their velocity is not set here.
 */
#include "game/weapons/ArmasEstado.h"

#include <array>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/SceneNames.h"

namespace nuko {

namespace {

// The copies the weapon pools make; they live as long as their pools, across scenes.
constexpr std::array<std::string_view, 4> kCopiasDePool{ObjectNames::BalaPistolaNukoClone,
                                                        ObjectNames::BalaMetralletaClone,
                                                        ObjectNames::BalaMiniMetralletaClone,
                                                        ObjectNames::BalaLanzallamasClone};

bool seDestruye(TiposDisparo t) { return t == TiposDisparo::ProyectilTriple || t == TiposDisparo::Pelota; }

}  // namespace

void ArmasEstado::awake() {
    ProyectilNuko::awake();
    eng::Object& o = object();
    // Only root objects are considered; a shot with a parent is left alone. The name must match a
    // pool copy exactly, so other shots go away with their scene.
    if (o.parent()) return;
    for (std::string_view n : kCopiasDePool)
        if (o.name() == n) {
            world().keepAcrossLoads(&o);
            break;
        }
}

void ArmasEstado::OnSpawn(std::shared_ptr<BreedPool> pmp) {
    lanzar(std::move(pmp), ntime);
    eng::Random& r = world().random();
    switch (Tipo) {
        case TiposDisparo::Proyectil:
        case TiposDisparo::Metralleta: fijarVelocidad({Aceleracion, 0, 0}); break;
        // The draw is a whole number from -30 to 29, so with an Aceleracion of 40 a shot may leave
        // at {40, -12, 0}: the same forward speed, a different slope each time.
        case TiposDisparo::MiniMetralleta:
            fijarVelocidad({Aceleracion, float(r.range(kDispersionMini[0], kDispersionMini[1])), 0});
            break;
        case TiposDisparo::Lanzallamas:
            fijarVelocidad({Aceleracion, float(r.range(kDispersionLlama[0], kDispersionLlama[1])), 0});
            break;
        default: break;  // the controller gave it its velocity
    }
}

void ArmasEstado::onTriggerEnter(eng::Collider& other) {
    // The ball is ruled out first, so no contact ends it. Of the rest, only a collider accepted by
    // detieneDisparoNuko() stops the shot.
    if (Tipo == TiposDisparo::Pelota || !detieneDisparoNuko(other)) return;
    if (Tipo == TiposDisparo::ProyectilTriple) world().destroy(&object());
    else volverTrasContacto();
}

void ArmasEstado::onBecameInvisible() {
    if (seDestruye(Tipo)) world().destroy(&object());
    else volverAlPool();
}

ENG_REGISTER(ArmasEstado);

}  // namespace nuko
