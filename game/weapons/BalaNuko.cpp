/*
 * Launches a pooled shot with a fixed life and speed, and gives it back on a contact that
 * detieneDisparoNuko accepts.
 */
#include "game/weapons/BalaNuko.h"

namespace nuko {

void BalaNuko::OnSpawn(std::shared_ptr<BreedPool> pmp) {
    lanzar(std::move(pmp), kVida);
    fijarVelocidad({kVelocidad, 0, 0});
}

void BalaNuko::onTriggerEnter(eng::Collider& other) {
    if (detieneDisparoNuko(other)) volverTrasContacto();
}

ENG_REGISTER(BalaNuko);

}  // namespace nuko
