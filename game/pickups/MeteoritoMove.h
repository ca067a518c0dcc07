#pragma once
// The path meteor: once seen it flies from where it is through its Waypoints (world
// positions) over TimeMove seconds; in world 3 (Mundo3) it also fires at Nuko every 3 s, the
// first after 1 s, for as long as it exists. A storm meteor (IsTormenta) is left to the storm
// that drives it.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class MeteoritoMove : public eng::Component {
public:
    std::vector<eng::Vec3> Waypoints;
    float TimeMove = 3;
    std::string TipoEase = "linear";
    std::string TipoLoop = "none";
    bool IsTormenta = false;
    bool Mundo3 = false;
    eng::TemplateRef Proyectile;
    float ProyectileVelocity = 0;
    eng::ObjectRef Nuko;  // Nuko himself when the scene leaves it unset

    static constexpr double kPrimerDisparo = 1, kEntreDisparos = 3;
    static constexpr double kEsperaVuelo = 0.1;  // before the flight (one frame in world 3)
    static constexpr double kVidaDisparo = 1.5;

    void awake() override { setEnabled(false); }
    void onBecameVisible() override;

    // One shot that reaches Nuko's height a second later.
    void Disparar();
    // The flight along Waypoints, after its short wait.
    eng::Routine Mover();
    // Stops the firing and switches the behaviour off (for scene events; nothing calls it).
    void Detener();

    ENG_FIELDS(MeteoritoMove, Waypoints, TimeMove, TipoEase, TipoLoop, IsTormenta, Mundo3, Proyectile,
               ProyectileVelocity, Nuko)

private:
    bool visto_ = false;  // it starts when first seen, once
};

}  // namespace nuko
