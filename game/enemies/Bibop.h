#pragma once
// Bibop: once on screen it follows its path of waypoints and fires an aimed shot at Nuko every
// two seconds. Its health handler removes it when it leaves the screen.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class Bibop : public eng::Component {
public:
    std::vector<eng::Vec3> Waypoints;
    float TimeMove = 3;
    std::string TipoEase = "linear";  // easing name
    std::string TipoLoop = "none";    // "none", "pingPong" or "loop"
    eng::TemplateRef Proyectile;
    float ProyectileVelocity = 0;
    eng::ObjectRef Nuko;  // aimed at; Nuko himself when the scene leaves it unset
    eng::ClipRef AudioDisparo, ClipStart;

    static constexpr double kPrimerDisparo = 1, kEntreDisparos = 2, kVidaDisparo = 2;

    void awake() override { setEnabled(false); }
    void onBecameVisible() override;

    void Disparar();

    ENG_FIELDS(Bibop, Waypoints, TimeMove, TipoEase, TipoLoop, Proyectile, ProyectileVelocity, Nuko, AudioDisparo,
               ClipStart)
};

}  // namespace nuko
