#pragma once
// The configurable enemy: chasing Nuko's height while it flies left, mirroring him while it
// flies right, following a path drawn for it and shooting are each switched on and tuned per
// object in the scene data. It also drives the meteors that fly a path and spin: those get
// "ActivarRotacion" instead of their sprite animation when they come into view.
//
// Asleep until first seen. Each physics step, in this order: chase, shoot, mirror. With
// stopswhenshoot it fires at most once per stopswhenshoottime while Nuko is within
// shootingdistance; without it, once per timenoshoot of time spent in range (the count pauses
// out of range). The plain shot flies at the enemy's own `speed`; the directed one at
// proyectilevelocity, aimed at Nuko's height and nudged away from him.

#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class Enemigos : public eng::Component {
public:
    bool isChasing = false;
    bool Espejo = false;
    bool isshooting = false;
    bool stopswhenshoot = false;
    bool directionaloraccurateshot = false;
    bool ActivarPath = false;
    float TiempoPath = 12;
    std::string AnimacionPath = "linear";
    std::string TipoLoop = "Default";  // not a loop kind: the path plays once
    float speed = 6;
    float timenoshoot = 0.5f;
    eng::TemplateRef proyectile;
    eng::ObjectRef PuntoDisparo;  // the muzzle; the enemy itself when unset
    float proyectilevelocity = 10;
    float shootingdistance = 0;
    float stopswhenshoottime = 1;
    float timewithoutshoot = 0;
    float timestoppedwhenshoot = 0;
    eng::ObjectRef Proyectile;  // the last shot
    bool MeteoritoActivo = false;
    eng::ObjectRef Nuko;

    static constexpr double kVidaDirigido = 1.5;

    void awake() override { setEnabled(false); }
    void start() override;
    void fixedUpdate() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    ENG_FIELDS(Enemigos, isChasing, Espejo, isshooting, stopswhenshoot, directionaloraccurateshot, ActivarPath, TiempoPath,
               AnimacionPath, TipoLoop, speed, timenoshoot, proyectile, PuntoDisparo, proyectilevelocity,
               shootingdistance, stopswhenshoottime, timewithoutshoot, timestoppedwhenshoot, Proyectile,
               MeteoritoActivo, Nuko)

private:
    eng::Object* nukoObject();
    void evaluarDisparo(eng::Vec3 direccion, float dt);
    void disparar(eng::Vec3 direccion);
    void disparoDirigido(eng::Vec3 direccion);
    void disparoSimple();
    bool avisado_ = false;
};

}  // namespace nuko
