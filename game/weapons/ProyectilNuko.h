#pragma once
// What Nuko's pooled shots have in common: the pool that handed them out, a lifetime counted from
// the spawn, and the way back to the pool (or to nothing, for a copy that no pool made).
//
// A shot that runs into something does not leave inside the contact hook: it stops where it is
// and goes back once the physics step after the contact has been delivered. The enemy on the
// other side of the contact therefore always hears the hit (its enter, and the one stay a
// flame needs), whichever of the two the engine tells first.

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/physics/rigid_body.h"
#include "game/shared/Breed.h"

namespace eng {
class Collider;
}

namespace nuko {

// Whether something a shot of Nuko's runs into stops it. The engine has no collision layers, so
// this stands in for them: Nuko, anything he carries (his ground and ceiling volumes, muzzles),
// his other shots, enemy shots, pickups ("Stardust", "Item") and untagged trigger volumes (the
// level's invisible zones) let shots through; enemies, walls and ground stop them.
bool detieneDisparoNuko(const eng::Collider& other);

class ProyectilNuko : public eng::Component, public Pooled {
public:
    std::shared_ptr<BreedPool> pool;        // the pool that spawned this shot (none: not pooled)
    eng::Ref<eng::RigidBody> MyRigidbody;  // found at creation

    void awake() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void OnUnspawn() override;

    // True between a contact and the shot's return.
    bool golpeado() const { return golpeado_; }

protected:
    // Keeps the pool and restarts the shot's clock: it goes back `vida` seconds of game time
    // from now, never in the frame it was spawned in (as a timed wait would).
    void lanzar(std::shared_ptr<BreedPool> pmp, double vida);
    void fijarVelocidad(eng::Vec3 v);
    // Stops the shot and sends it back after the next physics step.
    void volverTrasContacto();
    // Back to the pool now (destroyed when no pool made it).
    void volverAlPool();

private:
    void reiniciar();

    double vence_ = -1;             // game time of the end of its life; < 0: no clock
    std::uint64_t frameLanzado_ = 0;
    bool golpeado_ = false;
    int pasosTrasGolpe_ = 0;        // physics steps run since the contact
};

}  // namespace nuko
