#pragma once
// MrCrooper: a flyer that goes left in hops: it flies for 1.45 s, hovers for 0.8 s ("Quieto")
// firing one aimed shot at Nuko halfway through, and flies on ("Volar").

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class MrCrooper : public eng::Component {
public:
    float speed = 4;
    float SpeedAux = 0;  // the flying speed, while `speed` is 0 for the hover
    int ProyectileVelocity = 0;
    bool Disparo = true;    // this hover's shot is still to come
    bool FinRutina = true;  // the fly-and-hover cycle is to start again
    eng::TemplateRef Proyectile;
    eng::ClipRef AudioDisparo, ClipStart;
    eng::ObjectRef PosicionNuko;  // found when it is created

    static constexpr double kVuelo = 1.45, kMedioAlto = 0.4, kVidaDisparo = 2;

    void awake() override;
    void update() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    // One cycle: fly, hover with the shot in the middle, fly on.
    eng::Routine CambiarDireccion();
    // Aimed at Nuko, nudged away from him, with the shot sound.
    void Disparar();

    ENG_FIELDS(MrCrooper, speed, SpeedAux, ProyectileVelocity, Disparo, FinRutina, Proyectile, AudioDisparo, ClipStart,
               PosicionNuko)
};

}  // namespace nuko
